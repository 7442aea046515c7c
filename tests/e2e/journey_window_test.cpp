// The player's whole journey in the real window under a virtual X server, driven by real X input
// events from xdotool and checked by the pixels of screenshots: launch, start, jump, fail, the
// stand-in advertisement, back to the menu, the shop (buy and use a skin), the settings, start
// again, pause and resume, fail, continue, jump on, fail, restart. The suite's test starts the
// driver on a virtual display of its own; the driver (skipped unless it is the one started) plays
// the journey. Where a control sits comes from the same layout the game routes the pointer by, for a
// 540 x 960 window.
#include <gtest/gtest.h>
#include <stb/stb_image.h>  // the implementation is compiled with the window test

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include <unistd.h>

#include "game/keys.h"
#include "platform/core/log.h"
#include "platform/store/sqlite/sqlite_store.h"
#include "support/launched_game.h"
#include "support/virtual_display.h"
#include "ui/tab_manager.h"

namespace fs = std::filesystem;

namespace {
constexpr int kW = 540, kH = 960;  // the window, and the virtual screen it fills
constexpr const char* kDriverFlag = "TOWERHOP_JOURNEY_DRIVER";

bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}
int run(const std::string& cmd) {
    return std::system(cmd.c_str());
}
void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

struct Rgb {
    int r, g, b;
};

// The places of the journey's controls in window pixels (origin top left, as X has it), read from
// the scene laid out at the window's size in each state where the control shows.
std::map<std::string, Vec2> controlPlaces() {
    LaunchedGame t;
    t.world->screen().setSize(kW, kH);
    std::map<std::string, Vec2> at;
    auto note = [&](const std::string& key, const std::string& name, const char* parent = nullptr) {
        for (const auto& p : t.placed())
            if (p.object->name() == name && (!parent || p.object->parent()->name() == parent))
                at[key] = {p.rect.centre().x, float(kH) - p.rect.centre().y};
    };
    t.step(20);
    for (const char* n : {"开始游戏按钮", "设置标签", "商店标签", "开始标签"}) note(n, n);
    t.g->m_控制面板切换管理->切换到指定面板(2);
    t.step(20);
    note("购买", "购买按钮", "商品1");
    // A point of the second skin's card itself, near its top left corner: its face colour tells a
    // skin for sale from the one the ball wears.
    for (const auto& p : t.placed())
        if (p.object->name() == "商品1") {
            const Vec2 corner{p.rect.min.x + (p.rect.max.x - p.rect.min.x) * 0.08f,
                              p.rect.max.y - (p.rect.max.y - p.rect.min.y) * 0.08f};
            at["卡片"] = {corner.x, float(kH) - corner.y};
        }
    t.g->m_金币 = 1000;  // bought here only to see where the use control shows
    if (at.count("购买")) t.tapAt({at["购买"].x, float(kH) - at["购买"].y});
    t.step(20);
    note("使用", "选择按钮", "商品1");
    // A point of the use control's face beside its word, whose colour tells it is there.
    for (const auto& p : t.placed())
        if (p.object->name() == "选择按钮" && p.object->parent()->name() == "商品1")
            at["使用底色"] = {p.rect.min.x + (p.rect.max.x - p.rect.min.x) * 0.1f,
                              float(kH) - p.rect.centre().y};
    t.g->重新游戏();
    t.step(2);
    note("暂停按钮", "暂停按钮");
    t.g->失败表现();
    t.step(20);
    for (const char* n : {"返回菜单按钮", "继续游戏按钮", "重新开始按钮", "看广告按钮"}) note(n, n);
    t.g->重新游戏();
    t.step(2);
    t.tapControl("暂停按钮");
    t.step(20);
    note("暂停继续按钮", "暂停继续按钮");
    return at;
}

class Journey {
public:
    explicit Journey(fs::path out) : m_out(std::move(out)) {}
    ~Journey() {
        if (m_pid > 0) run("kill " + std::to_string(m_pid) + " 2>/dev/null");
    }
    // A later launch of a player who has coins to spend (the shop step buys a skin with them). The
    // tower's first thirty layers hold no trap and crumbling starts only after fourteen, so a run
    // of this test ends by the developer's timed failure, four seconds into each stretch of play.
    bool launch() {
        fs::create_directories(m_out);
        const fs::path data = m_out / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        {
            Log log;
            SqliteStore store(data / "settings.db", log);
            store.setInt(存档键::首次运行, 100);
            store.setInt(存档键::当前金币, 100);
        }
        const fs::path pid = m_out / "game.pid";
        run(std::string(TOWERHOP_BINARY) + " --data-dir " + data.string() +
            " --size 540x960 --fail-after 4 >" + (m_out / "game.log").string() + " 2>&1 & echo $! >" +
            pid.string());
        std::ifstream(pid) >> m_pid;
        return run("timeout 20 xdotool search --sync --class '^towerhop$' >/dev/null 2>&1") == 0;
    }
    void click(Vec2 p) {
        run("xdotool mousemove " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)) +
            " mousedown 1 sleep 0.08 mouseup 1");
    }
    // A screenshot of the whole virtual screen, kept under the given name.
    bool shot(const std::string& name) {
        const fs::path png = m_out / (name + ".png");
        if (run("import -window root " + png.string() + " 2>/dev/null") != 0) return false;
        int n = 0;
        unsigned char* data = stbi_load(png.c_str(), &m_w, &m_h, &n, 3);
        if (!data) return false;
        m_rgb.assign(data, data + size_t(m_w) * size_t(m_h) * 3);
        free(data);
        return true;
    }
    [[nodiscard]] Rgb pixel(Vec2 p) const {
        const size_t i = (size_t(p.y) * size_t(m_w) + size_t(p.x)) * 3;
        return {m_rgb[i], m_rgb[i + 1], m_rgb[i + 2]};
    }
    // Screenshots until one shows what is asked, or the time is up: a slow machine (or a sanitizer
    // build) only takes longer.
    bool waitFor(const std::string& name, const std::function<bool(const Journey&)>& seen,
                 double seconds = 15) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            if (shot(name) && seen(*this)) return true;
            sleepFor(0.25);
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }
    // Jumps the ball up the tower until the screenshot shows what is asked, or the time is up.
    bool jumpUntil(const std::string& name, const std::function<bool(const Journey&)>& seen, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            // Two quick taps climb a layer; then the energy refills.
            click({kW * 0.5f, kH * 0.8f});
            sleepFor(0.12);
            click({kW * 0.5f, kH * 0.8f});
            sleepFor(1.2);
            if (shot(name) && seen(*this)) return true;
        }
        return false;
    }

private:
    fs::path m_out;
    int m_pid = 0;
    int m_w = 0, m_h = 0;
    std::vector<unsigned char> m_rgb;
};

bool gold(Rgb c) {
    return c.r > 200 && c.g > 160 && c.b < 110;
}
// The blue face of the card of the skin the ball wears.
bool chosenCard(Rgb c) {
    return c.b > 140 && c.b > c.r + 60;
}
// The green of the failure panel's continue control and of the pause panel's continue control.
bool green(Rgb c) {
    return c.g > 170 && c.r < 130 && c.b > 70 && c.b < 170;
}
// The deep green of the use control of a skin owned but not worn.
bool useGreen(Rgb c) {
    return c.g > 80 && c.g > c.r + 40 && c.g > c.b + 10;
}
// The stand-in advertisement's near black, at the screen's left edge.
bool advertScreen(const Journey& j) {
    const Rgb c = j.pixel({kW * 0.05f, kH * 0.5f});
    return std::max({c.r, c.g, c.b}) < 34;
}
}  // namespace

// In the normal suite: plays the journey on a virtual display of its own, or skips when the tools
// are missing.
TEST(JourneyWindow, LaunchToRestartThroughXInput) {
    if (std::getenv(kDriverFlag)) GTEST_SKIP() << "this is the driver's own run";
    if (!VirtualDisplay::installed() || !have("xdotool") || !have("import"))
        GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is missing";
    const char* shots = std::getenv("TOWERHOP_JOURNEY_SHOTS");
    // A folder of this run's own: a sanitizer build may run its suite beside the normal one.
    const fs::path out = shots ? fs::path(shots)
                               : fs::temp_directory_path() / ("towerhop-journey-" + std::to_string(getpid()));
    VirtualDisplay x("540x960x24");
    ASSERT_TRUE(x.started()) << "no virtual display";
    const std::string cmd =
        x.on(std::string(kDriverFlag) + "=1 TOWERHOP_JOURNEY_SHOTS=" + out.string() + " " +
             fs::read_symlink("/proc/self/exe").string() + " --gtest_filter=JourneyWindowDriver.* >" +
             (out.string() + ".log") + " 2>&1");
    fs::create_directories(out);
    EXPECT_EQ(run(cmd), 0) << "the journey failed; see " << out.string() << ".log and the screenshots";
}

TEST(JourneyWindowDriver, Journey) {
    const char* shots = std::getenv("TOWERHOP_JOURNEY_SHOTS");
    if (!std::getenv(kDriverFlag) || !shots) GTEST_SKIP() << "started by JourneyWindow only";
    const auto at = controlPlaces();
    for (const char* c :
         {"开始游戏按钮", "设置标签", "商店标签", "开始标签", "购买", "使用", "使用底色", "返回菜单按钮",
          "继续游戏按钮", "重新开始按钮", "看广告按钮", "暂停按钮", "暂停继续按钮"})
        ASSERT_TRUE(at.count(c)) << c << " has a place on the screen";
    const auto failurePanel = [&](const Journey& j) { return green(j.pixel(at.at("继续游戏按钮"))); };
    const auto pausePanel = [&](const Journey& j) { return green(j.pixel(at.at("暂停继续按钮"))); };
    Journey j{fs::path(shots)};
    ASSERT_TRUE(j.launch()) << "the window opened";
    // The menu's gold play control sits where the failure panel's gold restart does: the menu is up
    // when that gold shows without the failure panel's green.
    const auto menu = [&](const Journey& s) {
        return gold(s.pixel(at.at("开始游戏按钮"))) && !failurePanel(s);
    };
    const auto not_ = [](auto f) { return [f](const Journey& s) { return !f(s); }; };

    ASSERT_TRUE(j.waitFor("01-launch-menu", menu, 30)) << "the menu's play control shows at launch";
    j.click(at.at("开始游戏按钮"));
    ASSERT_TRUE(j.waitFor("02-run-started", not_(menu))) << "the menu closed for the run";

    ASSERT_TRUE(j.jumpUntil("03-failed", failurePanel, 40)) << "the first run ended";
    j.click(at.at("看广告按钮"));
    ASSERT_TRUE(j.waitFor("03a-advertisement-playing", advertScreen)) << "the stand-in advertisement shows";
    ASSERT_TRUE(j.waitFor("03b-advertisement-watched", failurePanel))
        << "watched to the end, it closes by itself onto the failure panel";
    j.click(at.at("返回菜单按钮"));
    ASSERT_TRUE(j.waitFor("04-back-at-the-menu", menu)) << "the menu is back after the run";
    EXPECT_FALSE(failurePanel(j));

    // The second skin's gold buy control sits where the menu's gold play control does: the shop is
    // up when that gold shows with the play control's own gold gone.
    const auto shop = [&](const Journey& s) {
        return gold(s.pixel(at.at("购买"))) && !gold(s.pixel(at.at("开始游戏按钮")));
    };
    j.click(at.at("商店标签"));
    ASSERT_TRUE(j.waitFor("05-shop", shop)) << "the second skin's price shows in the shop";
    j.click(at.at("购买"));
    ASSERT_TRUE(j.waitFor("05a-skin-bought", [&](const Journey& s) {
        return useGreen(s.pixel(at.at("使用底色")));
    })) << "the bought skin offers its green use control";
    j.click(at.at("使用"));
    ASSERT_TRUE(j.waitFor("06-skin-bought-and-used", [&](const Journey& s) {
        return chosenCard(s.pixel(at.at("卡片")));
    })) << "the bought skin's card is marked as the one in use";

    j.click(at.at("设置标签"));
    ASSERT_TRUE(j.waitFor("07-settings", [&](const Journey& s) {
        return !chosenCard(s.pixel(at.at("卡片")));
    })) << "the shop gave way to the settings";
    j.click(at.at("开始标签"));
    ASSERT_TRUE(j.waitFor("07a-play-tab", menu));
    j.click(at.at("开始游戏按钮"));
    ASSERT_TRUE(j.waitFor("08-second-run", not_(menu))) << "the second run started from the menu";
    // A run may meet a trap within its first moment; then the next one is paused instead.
    for (int tries = 0; tries < 3; ++tries) {
        sleepFor(0.5);
        if (!j.shot("08-second-run") || !failurePanel(j)) break;
        j.click(at.at("重新开始按钮"));
        ASSERT_TRUE(j.waitFor("08-second-run", not_(failurePanel)));
    }
    j.click(at.at("暂停按钮"));
    ASSERT_TRUE(j.waitFor("08a-paused", pausePanel)) << "the pause control opens the pause panel";
    j.click(at.at("暂停继续按钮"));
    ASSERT_TRUE(j.waitFor("08b-resumed", not_(pausePanel))) << "continue closes it";

    ASSERT_TRUE(j.jumpUntil("09-failed-again", failurePanel, 40)) << "the second run ended";
    j.click(at.at("继续游戏按钮"));
    ASSERT_TRUE(j.waitFor("10-continued", not_(failurePanel))) << "the continued run shows the tower";
    ASSERT_TRUE(j.jumpUntil("11-failed-after-continue", failurePanel, 40)) << "the continued run ended";
    // A new level's run may meet a trap in its first moment, before a screenshot sees it running.
    bool restarted = false;
    for (int tries = 0; tries < 4 && !restarted; ++tries) {
        j.click(at.at("重新开始按钮"));
        restarted = j.waitFor("12-restarted", not_(failurePanel), 4);
    }
    EXPECT_TRUE(restarted) << "a restart runs a new level";
}
