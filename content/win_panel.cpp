// The win panel: shown over the paused game when a run reaches the top of its tower. Its first
// control, the next level, sits where the overlay's and the failure panel's play controls sit, so a
// tap there always starts a run.
#include <memory>

#include "content/scene_parts.h"
#include "content/ui_factory.h"
#include "game/controller.h"
#include "game/scene_names.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "ui/palette.h"

namespace {
using ui_factory::kCentre;
using ui_factory::kTop;

template <class F>
void control(World& w, SceneObject& panel, const char* name, const char* label, Vec2 at, Vec2 size,
             Color colour, F action) {
    Button& b = ui_factory::button(w, &panel, name, label, kCentre, at, size, colour);
    ui_factory::localise(ui_factory::labelOf(b), label);
    b.onClick.addListener([action] {
        if (auto* g = 主逻辑::m_唯一实例.get()) action(*g);
    });
}

void badge(World& w, SceneObject& panel) {
    ui_factory::image(w, &panel, "过关界面图标底", kCentre, {0, 290}, {300, 300}, palette::kChip).sprite =
        std::make_shared<Sprite>("过关界面图标底", Sprite::Shape::Circle, palette::kChip);
    ui_factory::image(w, &panel, "过关界面图标", kCentre, {0, 290}, {200, 200}, palette::kGold).sprite =
        std::make_shared<Sprite>("过关", Sprite::Shape::Star, palette::kGold);
}
}  // namespace

void buildWinPanel(场景上下文& s) {
    World& w = s.world;
    主逻辑& g = s.game;
    UIElement& panel = ui_factory::panel(w, &s.canvas, "过关界面", "过关界面", kCentre, {0, 0}, {900, 1300},
                                         palette::kWinPanel);
    SceneObject& o = panel.object();
    ui_factory::image(w, &o, "过关界面标题条", kTop, {0, -130}, {900, 150}, palette::kHeaderStrip);
    g.m_过关界面标题 =
        ui_factory::text(w, &o, "过关界面标题", "", kTop, {0, -130}, {800, 120}, 84, palette::kGold);
    badge(w, o);
    g.m_过关界面得分 = ui_factory::text(w, &o, "过关界面得分", "", kCentre, {0, 40}, {820, 90}, 56);
    control(w, o, "过关下一关按钮", "下一关", {0, -180}, {640, 200}, palette::kGold,
            [](主逻辑& c) { c.过关下一关(); });
    // Wide enough for "Play again" at the player's larger text.
    control(w, o, "过关重玩按钮", "重新开始", {-180, -420}, {340, 140}, palette::kBlue,
            [](主逻辑& c) { c.过关重玩(); });
    control(w, o, 场景物体::过关菜单按钮, "返回菜单", {180, -420}, {340, 140}, palette::kMenuButton,
            [](主逻辑& c) { c.过关回菜单(); });
    g.m_过关界面 = panel;
    o.setActive(false);
}
