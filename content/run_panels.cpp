/*
 * Builds the pause panel, its HUD button, the advertisement screen and the new-record badge on the
 * canvas, and gives the run's 局面显示 references to them. The advertisement controller shares the
 * 局面逻辑 object with 局面显示, while the visible parts are separate canvas objects that start hidden or
 * inactive. Pause, continue and menu clicks look up 局面显示 through the controller when they happen,
 * so the buttons hold no reference to it. The failure panel has to be built first, because two of
 * its texts are picked up here by name.
 */
#include "content/run_panels.h"

#include <memory>
#include <string>

#include "content/scene_parts.h"
#include "content/ui_factory.h"
#include "game/controller.h"
#include "game/run_screens.h"
#include "game/scene_names.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "rewards/advert_screen.h"
#include "ui/palette.h"

namespace {
using ui_factory::kCentre;
using ui_factory::kTop;
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr const char* kNewRecord = "新纪录！";  // the scene's words; the table's "新纪录" shows

// The label does double duty: it is the text first placed on the button and the key given to
// localise, so changing the wording here also changes the key.
Button& button(World& w, SceneObject& parent, const char* name, const char* label, Vec2 at, Vec2 size,
               Color colour) {
    Button& b = ui_factory::button(w, &parent, name, label, kCentre, at, size, colour);
    ui_factory::localise(ui_factory::labelOf(b), label);
    return b;
}

// A control that calls a step of the run's panels.
template <class F>
void onClick(Button& b, F step) {
    // The step is copied into the listener, but 局面显示 is looked up afresh on each click. When the
    // lookup gives null, the step is skipped.
    b.onClick.addListener([step] {
        if (auto* p = run_panels::screens()) step(*p);
    });
}

// Above the middle of the screen, clear of the beginner hint under it and of the HUD's score above.
void pausePanel(场景上下文& s, 局面显示& p) {
    World& w = s.world;
    UIElement& panel = ui_factory::panel(w, &s.canvas, "暂停界面", "暂停界面", kCentre, {0, 120}, {800, 700},
                                         palette::kPanel);
    SceneObject& o = panel.object();
    ui_factory::localise(
        ui_factory::text(w, &o, "暂停标题", "暂停", kTop, {0, -110}, {600, 110}, 80, palette::kGold), "暂停");
    onClick(button(w, o, "暂停继续按钮", "继续", {0, 20}, {560, 150}, palette::kGreen),
            [](局面显示& r) { r.继续本局(); });
    onClick(button(w, o, 场景物体::暂停菜单按钮, "返回菜单", {0, -190}, {560, 130}, palette::kQuiet),
            [](局面显示& r) { r.回到菜单(); });
    panel.hide(true);
    p.m_暂停界面 = panel;

    // The pause control: top left, under the record counter, away from where a player taps to jump.
    // Its mark is drawn, two bars, so that it speaks no language.
    Button& pause =
        ui_factory::button(w, &s.canvas, "暂停按钮", "", kTopLeft, {90, -200}, {110, 110}, palette::kQuiet);
    // Offsets are from the button's centre: bars 18 wide at -16 and 16 cover -25 to -7 and 7 to
    // 25, leaving a gap of 14 between them.
    for (const float x : {-16.0f, 16.0f})
        ui_factory::image(w, &pause.object(), "暂停图标", kCentre, {x, 0}, {18, 56}, palette::kWhite).sprite =
            std::make_shared<Sprite>("暂停图标", Sprite::Shape::Rect, palette::kWhite);
    onClick(pause, [](局面显示& r) { r.暂停本局(); });
    p.m_暂停按钮 = pause.object();
    pause.object().setActive(false);
}

// Opaque: the failure panel it opens from would show through otherwise.
广告播放控制& advertScreen(场景上下文& s, SceneObject& logic) {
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
    auto& ad = logic.addComponent<广告播放控制>();
    ad.m_广告界面 = screen;
    ad.m_倒计时 = ui_factory::text(w, &o, "广告倒计时", "5", kCentre, {0, -40}, {300, 200}, 160);
    // The close listener outlives this function, so it keeps a Ref and tests it before calling 关闭.
    Ref<广告播放控制> self(ad);
    button(w, o, "关闭广告按钮", "关闭", {0, -400}, {400, 130}, palette::kQuiet).onClick.addListener([self] {
        if (self) self->关闭();
    });
    screen.hide(true);
    return ad;
}

void recordBadge(场景上下文& s, 局面显示& p) {
    Text& badge = ui_factory::text(s.world, &s.canvas, "新纪录徽章", kNewRecord, kTop, {0, -450}, {500, 64},
                                   50, palette::kGold);
    ui_factory::localise(badge, "新纪录");
    p.m_新纪录徽章 = badge.object();
    badge.object().setActive(false);
}

// Gives null both when the child is missing and when it has no Text, so a renamed text leaves the
// field empty without an error here.
Text* childText(SceneObject& parent, const char* name) {
    SceneObject* o = parent.findChild(name);
    return o ? o->getComponent<Text>() : nullptr;
}
}  // namespace

void buildRunPanels(场景上下文& s) {
    SceneObject& logic = s.world.createObject("局面逻辑");
    auto& p = logic.addComponent<局面显示>();
    recordBadge(s, p);
    pausePanel(s, p);
    p.m_广告 = advertScreen(s, logic);
    if (s.game.m_失败界面) {
        SceneObject& failure = s.game.m_失败界面->object();
        p.m_本局成绩 = childText(failure, 场景物体::失败界面得分);
        p.m_新纪录文本 = childText(failure, 场景物体::失败界面新纪录);
    }
    // Until this is set, screens() finds no 局面显示 and logs an error.
    s.game.m_局面显示 = p;
}

namespace run_panels {
// Without a controller this returns null silently, since the log is reached through it; only a
// controller lacking its 局面显示 is reported.
局面显示* screens() {
    主逻辑* g = 主逻辑::m_唯一实例.get();
    局面显示* p = g ? g->m_局面显示.get() : nullptr;
    if (g && !p) g->log().error("panels: the scene has no 局面显示; the control does nothing");
    return p;
}
}  // namespace run_panels
