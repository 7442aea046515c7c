// The game in a browser: the same World and main scene as the desktop, with settings and the
// analytics outbox in the page's storage, started by the page once the module has loaded. The page
// reads the run's state from window.towerhop; tests and benchmarks press controls by name through
// towerhop_control_centre(), and `?autoplay` in the address lets the autoplayer play.
#include <emscripten.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "content/scene_parts.h"
#include "game/controller.h"
#include "game/device_choices.h"
#include "game/keys.h"
#include "launch/autoplayer.h"
#include "localisation/language_choice.h"
#include "localisation/localisation_control.h"
#include "platform/core/world.h"
#include "platform/services/analytics_outbox.h"
#include "platform/services/asset_folder.h"
#include "platform/services/outbox_attribution_client.h"
#include "platform/services/outbox_social_client.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_layout.h"
#include "platform/web/web_app.h"
#include "platform/web/web_outbox.h"
#include "platform/web/web_page.h"
#include "platform/web/web_store.h"

namespace {
constexpr size_t kOutboxKept = 2000;  // analytics sends kept in the page's storage, the newest

World* g_world = nullptr;  // the page's World, for the functions the page calls

// The width the player chose in the settings tab, 0 when none is stored: the page then sizes the
// picture by what the frames cost.
int chosenTargetWidth(World& w) {
    const int width = w.store().getInt(存档键::宽分辨率);
    return 设备选项::可选(设备选项::宽分辨率, width) ? width : 0;
}

// clang-format off
EM_JS(int, towerhop_autoplay_asked, (), { return new URLSearchParams(location.search).has("autoplay") ? 1 : 0; });
// clang-format on

std::unique_ptr<World> makeWebWorld() {
    World::Config config;
    config.seed = unsigned(std::time(nullptr));
    auto w = std::make_unique<World>(config);
    w->setStore(std::make_unique<WebStore>("towerhop.settings", w->log()));
    w->setService(std::make_unique<AssetFolder>("/assets"));
    AnalyticsOutbox& box =
        w->setService<AnalyticsOutbox>(std::make_unique<WebOutbox>("towerhop.outbox", kOutboxKept));
    w->setService<AttributionClient>(std::make_unique<OutboxAttributionClient>(box));
    w->setService<SocialClient>(std::make_unique<OutboxSocialClient>(box));
    registerScenes(*w);
    return w;
}

// The page speaks the game's language: its notices and the document's lang follow the player's
// choice, or the browser's language before one.
void publishLanguage(World& w) {
    const auto* g = 主逻辑::m_唯一实例.get();
    const auto* shown = g ? g->m_当前语言本地化控制.get() : nullptr;
    const std::string 语言 = shown ? shown->m_当前语言 : 语言选择::当前语言(w.store(), 语言选择::进程环境());
    web_page::publishText("language", 语言 == 语言选择::k中文 ? "zh" : "en");
}

// A hidden tab pauses a run in progress, as the back key does.
void pauseForHiddenTab(World& w) {
    const auto* g = 主逻辑::m_唯一实例.get();
    if (g && !g->暂停 && g->m_当前难度配置) w.input().pressBack();
}

// What the page may want to know of the run, each frame.
void publishRun(World& w, int) {
    publishLanguage(w);
    auto* g = 主逻辑::m_唯一实例.get();
    if (!g) return;
    web_page::publish("running", g->暂停 ? 0 : 1);
    web_page::publish("score", g->m_当前得分);
    web_page::publish("record", g->m_最高得分);
    web_page::publish("coins", g->m_金币);
    web_page::publish("energy", g->m_跳跃能量);
}
}  // namespace

extern "C" {
// The centre of a visible control, in CSS pixels from the canvas's top left, as "x,y"; "" when the
// control is not on screen.
EMSCRIPTEN_KEEPALIVE const char* towerhop_control_centre(const char* name) {
    static std::string out;
    out.clear();
    if (!g_world) return out.c_str();
    const Vec2 size{float(g_world->screen().width()), float(g_world->screen().height())};
    const auto placed = UiLayout::visible(*g_world, size);
    if (const UiPlaced* p = UiLayout::find(placed, name)) {
        const Vec2 c = p->rect.centre();
        const double css = web_page::cssPixelsPerPixel();
        out = std::to_string(c.x * css) + "," + std::to_string((size.y - c.y) * css);
    }
    return out.c_str();
}
}

int main() {
    auto world = makeWebWorld();
    g_world = world.get();
    WebConfig config;
    std::shared_ptr<Autoplayer> bot;
    if (towerhop_autoplay_asked()) bot = std::make_shared<Autoplayer>(*world);
    config.onFrame = [bot](World& w, int frame) {
        if (bot) bot->act();
        publishRun(w, frame);
    };
    config.onHidden = pauseForHiddenTab;
    config.chosenTargetWidth = chosenTargetWidth;
    publishLanguage(*world);
    std::string err;
    if (!runInBrowser(std::move(world), config, err)) {
        std::fprintf(stderr, "towerhop: %s\n", err.c_str());
        web_page::unsupported("webgl2");
        return 1;
    }
    return 0;
}
