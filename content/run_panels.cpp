#include "content/run_panels.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/scene_parts.h"
#include "content/ui_factory.h"
#include "game/controller.h"
#include "localisation/localisation_control.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/services/rewarded_ad.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "ui/tab_manager.h"
#include "ui/palette.h"

namespace {
using ui_factory::kCentre;
using ui_factory::kTop;
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr const char* kNewRecord = "新纪录！";  // the scene's words; the table's "新纪录" shows

// What the run's panels need from one another; set once while the scene is built.
struct RunPanels {
    Ref<UIElement> pause, advert;
    Ref<SceneObject> pauseButton, badge;
    Ref<Text> countdown, figures, newRecord;
};
RunPanels& panels();

bool beatRecord(const 主逻辑& g) {
    return g.m_本次最高得分 > 0 && g.m_本次最高得分 > g.m_开局最高得分;
}

void pauseRun() {
    主逻辑& g = *主逻辑::m_唯一实例;
    if (g.暂停 || !g.m_当前难度配置) return;
    g.暂停游戏();
    if (auto* p = panels().pause.get()) p->show(false);
}

void resumeRun() {
    if (auto* p = panels().pause.get()) p->hide(true);
    主逻辑::m_唯一实例->继续游戏();
}

// Watches the run for the HUD: the pause control shows only while a run is on, the new-record badge
// once the run beats the record it began with; the back key pauses and resumes.
class 局面显示 : public Component {
public:
    RunPanels panels;  // the panels it shows and hides, and the helpers below reach

    void onUpdate() override {
        主逻辑* g = 主逻辑::m_唯一实例.get();
        if (!g) return;
        const bool running = !g->暂停 && g->m_当前难度配置;
        RunPanels& p = panels;
        if (p.pauseButton && p.pauseButton->activeSelf() != running) p.pauseButton->setActive(running);
        const bool badge = running && beatRecord(*g);
        if (p.badge && p.badge->activeSelf() != badge) p.badge->setActive(badge);
        if (!input().backPressed()) return;
        if (p.pause && p.pause->isShown())
            resumeRun();
        else if (running)
            pauseRun();
    }
};

// Plays the advertisement stand-in on its screen: the countdown, and the screen closes itself when
// the advertisement is over (it has paid by then).
class 广告播放控制 : public Component {
public:
    void onUpdate() override {
        RewardedAd& ad = rewardedAdOf(world());
        ad.update(time().timeExact());
        RunPanels& p = panels();
        UIElement* screen = p.advert.get();
        if (!screen || !screen->isShown()) return;
        if (!ad.isOpen()) {
            screen->hide(true);
            return;
        }
        if (p.countdown)
            p.countdown->text = std::to_string(int(std::ceil(ad.secondsLeft(time().timeExact()))));
    }
};

// The panels of the loaded main scene, through the object that watches them.
RunPanels& panels() {
    SceneObject* logic = 主逻辑::m_唯一实例->world().find("局面逻辑");
    return logic->getComponent<局面显示>()->panels;
}

Button& button(World& w, SceneObject& parent, const char* name, const char* label, Vec2 at, Vec2 size,
               Color colour) {
    Button& b = ui_factory::button(w, &parent, name, label, kCentre, at, size, colour);
    ui_factory::localise(ui_factory::labelOf(b), label);
    return b;
}

void pausePanel(场景上下文& s, RunPanels& p) {
    World& w = s.world;
    UIElement& panel =
        ui_factory::panel(w, &s.canvas, "暂停界面", "暂停界面", kCentre, {0, 0}, {800, 700}, palette::kPanel);
    SceneObject& o = panel.object();
    ui_factory::localise(
        ui_factory::text(w, &o, "暂停标题", "暂停", kTop, {0, -110}, {600, 110}, 80, palette::kGold), "暂停");
    button(w, o, "暂停继续按钮", "继续", {0, 20}, {560, 150}, palette::kGreen).onClick.addListener([] {
        resumeRun();
    });
    button(w, o, "暂停菜单按钮", "返回菜单", {0, -190}, {560, 130}, palette::kQuiet).onClick.addListener([] {
        if (auto* p = panels().pause.get()) p->hide(true);
        run_panels::openMenu();
    });
    panel.hide(true);
    p.pause = panel;

    // The pause control: top left, under the record counter, away from where a player taps to jump.
    // Its mark is drawn, two bars, so that it speaks no language.
    Button& pause =
        ui_factory::button(w, &s.canvas, "暂停按钮", "", kTopLeft, {90, -200}, {110, 110}, palette::kQuiet);
    for (const float x : {-16.0f, 16.0f})
        ui_factory::image(w, &pause.object(), "暂停图标", kCentre, {x, 0}, {18, 56}, palette::kWhite).sprite =
            std::make_shared<Sprite>("暂停图标", Sprite::Shape::Rect, palette::kWhite);
    pause.onClick.addListener([] { pauseRun(); });
    p.pauseButton = pause.object();
    pause.object().setActive(false);
}

void advertScreen(场景上下文& s, RunPanels& p) {
    World& w = s.world;
    UIElement& screen = ui_factory::panel(w, &s.canvas, "广告播放界面", "广告播放界面", kCentre, {0, 0},
                                          {1080, 1920}, palette::kCurtain);
    SceneObject& o = screen.object();
    ui_factory::localise(
        ui_factory::text(w, &o, "广告标题", "广告", kCentre, {0, 300}, {800, 120}, 80, palette::kGold),
        "广告");
    ui_factory::localise(
        ui_factory::text(w, &o, "广告说明", "看完广告得 5 颗红心", kCentre, {0, 160}, {900, 80}, 44),
        "广告说明");
    p.countdown = ui_factory::text(w, &o, "广告倒计时", "5", kCentre, {0, -40}, {300, 200}, 160);
    button(w, o, "关闭广告按钮", "关闭", {0, -400}, {400, 130}, palette::kQuiet).onClick.addListener([] {
        主逻辑& g = *主逻辑::m_唯一实例;
        rewardedAdOf(g.world()).close();  // closed early: nothing is paid
        if (auto* p = panels().advert.get()) p->hide(true);
    });
    screen.hide(true);
    p.advert = screen;
}

void recordBadge(场景上下文& s, RunPanels& p) {
    Text& badge = ui_factory::text(s.world, &s.canvas, "新纪录徽章", kNewRecord, kTop, {0, -450}, {500, 64},
                                   50, palette::kGold);
    ui_factory::localise(badge, "新纪录");
    p.badge = badge.object();
    badge.object().setActive(false);
}
}  // namespace

void buildRunPanels(场景上下文& s) {
    SceneObject& logic = s.world.createObject("局面逻辑");
    RunPanels& p = logic.addComponent<局面显示>().panels;
    logic.addComponent<广告播放控制>();
    recordBadge(s, p);
    pausePanel(s, p);
    advertScreen(s, p);
    if (SceneObject* failure = s.game.m_失败界面 ? &s.game.m_失败界面->object() : nullptr) {
        p.figures = failure->findChild("失败界面得分")->getComponent<Text>();
        p.newRecord = failure->findChild("失败界面新纪录")->getComponent<Text>();
    }
}

namespace run_panels {
void openMenu() {
    主逻辑& g = *主逻辑::m_唯一实例;
    g.m_广告界面->setActive(true);
    if (g.m_提示文本) g.m_提示文本->setActive(false);  // the run's hint would show through the menu
    if (g.m_控制面板切换管理) g.m_控制面板切换管理->显隐(true);
}

void openAdvertisement() {
    主逻辑& g = *主逻辑::m_唯一实例;
    rewardedAdOf(g.world()).open(g.time().timeExact(), [] {
        if (auto* c = 主逻辑::m_唯一实例.get()) c->广告看完处理();
    });
    if (auto* p = panels().advert.get()) p->show(false);
}

void showRunFigures() {
    主逻辑& g = *主逻辑::m_唯一实例;
    RunPanels& p = panels();
    if (p.figures)
        p.figures->text = g.动态文本("本次得分") + std::to_string(g.m_本次最高得分) + "    ★ " +
                          std::to_string(g.m_最高得分);
    if (p.newRecord)
        p.newRecord->text = beatRecord(g) ? g.m_当前语言本地化控制->m_当前语言配置["新纪录"] : "";
}
}  // namespace run_panels
