// The run's HUD, the overlay shown while paused or failed, and the failure panel.
#include "content/run_parts.h"
#include "content/scene_parts.h"
#include "content/ui_factory.h"
#include "game/controller.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"

namespace {
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1.0f, 0.85f, 0.2f, 1};

void energyBar(World& w, SceneObject& hud, 主逻辑& g) {
    ui_factory::image(w, &hud, "进度条底", kTop, {0, -120}, {480, 30}, {0.2f, 0.2f, 0.25f, 0.8f});
    Image& bar = ui_factory::image(w, &hud, "进度条", kTop, {0, -120}, {480, 30}, {0.3f, 0.9f, 1.0f, 1});
    bar.fill = Image::Fill::Horizontal;
    g.m_进度条 = bar;
    Image& ring = ui_factory::image(w, &hud, "能量环", kCentre, {0, -560}, {160, 160}, {0.3f, 0.9f, 1.0f, 1});
    ring.sprite = std::make_shared<Sprite>("能量环", Sprite::Shape::Ring, Color{0.3f, 0.9f, 1.0f, 1});
    ring.fill = Image::Fill::Radial;
    g.m_能量环 = ring;
    g.m_当前得分文本 = ui_factory::text(w, &hud, "当前得分文本", "6", kTop, {290, -120}, {100, 60}, 44);
}

void counters(World& w, SceneObject& hud, 主逻辑& g) {
    g.m_最高得分框 = ui_factory::text(w, &hud, "最高得分框", "0", kTopLeft, {160, -60}, {240, 70}, 48, kGold);
    ui_factory::image(w, &hud, "金币图标", kTopRight, {-220, -60}, {60, 60}, kGold).sprite =
        std::make_shared<Sprite>("金币", Sprite::Shape::Coin, kGold);
    g.m_金币文本 = ui_factory::text(w, &hud, "金币文本", "0", kTopRight, {-110, -60}, {160, 70}, 48);
    ui_factory::image(w, &hud, "红心图标", kTopRight, {-220, -140}, {60, 60}, {1, 0.3f, 0.35f, 1}).sprite =
        std::make_shared<Sprite>("红心", Sprite::Shape::Heart, Color{1, 0.3f, 0.35f, 1});
    g.m_红心文本 = ui_factory::text(w, &hud, "红心文本", "0", kTopRight, {-110, -140}, {160, 70}, 48);
}

// A restart control: closes the failure panel if it is up, then builds a new level.
void restartOn(Button& b) {
    b.onClick.addListener([] {
        主逻辑& g = *主逻辑::m_唯一实例;
        if (g.m_失败界面 && g.m_失败界面->isShown()) g.m_失败界面->hide(true);
        g.重新游戏();
    });
}

void failureButtons(World& w, UIElement& panel, 主逻辑& g) {
    SceneObject& o = panel.object();
    Button& again =
        ui_factory::button(w, &o, "重新开始按钮", "重新开始", kCentre, {0, -300}, {520, 130}, kGold);
    restartOn(again);
    Button& free =
        ui_factory::button(w, &o, "免费游戏按钮", "免费游戏", kCentre, {0, -460}, {520, 130}, kGold);
    restartOn(free);
    g.m_免费游戏按钮 = free.object();
    Button& cont = ui_factory::button(w, &o, "继续游戏按钮", "继续游戏", kCentre, {0, -460}, {520, 130},
                                      {0.3f, 0.9f, 0.5f, 1});
    Ref<UIElement> ref(&panel);
    cont.onClick.addListener([ref] {
        if (ref) ref->hide(true);
        主逻辑::m_唯一实例->继续游戏();
    });
    g.m_继续游戏按钮 = cont.object();
}

void failurePanel(World& w, SceneObject& canvas, 主逻辑& g) {
    UIElement& panel = ui_factory::panel(w, &canvas, "失败界面", "失败界面", kCentre, {0, 0}, {900, 1300},
                                         {0.1f, 0.1f, 0.15f, 0.92f});
    SceneObject& o = panel.object();
    g.m_游戏失败界面标题 = ui_factory::text(w, &o, "失败界面标题", "", kTop, {0, -140}, {800, 120}, 80);
    g.m_游戏失败界面图标 = ui_factory::image(w, &o, "失败界面图标", kCentre, {0, 250}, {260, 260}, kWhite);
    g.m_游戏失败界面图标失败 =
        std::make_shared<Sprite>("失败", Sprite::Shape::Cross, Color{1, 0.3f, 0.3f, 1});
    g.m_游戏失败界面图标过关 = std::make_shared<Sprite>("过关", Sprite::Shape::Star, kGold);
    g.m_失败提示文本 = ui_factory::text(w, &o, "失败提示文本", "", kCentre, {0, -60}, {820, 90}, 44);
    failureButtons(w, panel, g);
    panel.showing.addListener([] { 主逻辑::m_唯一实例->失败界面打开处理(); });
    g.m_失败界面 = panel;
    o.setActive(false);
}
}  // namespace

void buildHud(场景上下文& s) {
    World& w = s.world;
    主逻辑& g = s.game;
    SceneObject& hud = ui_factory::rect(w, &s.canvas, "HUD", kCentre, {0, 0}, {1080, 1920});
    g.m_关卡文本当前 = ui_factory::text(w, &hud, "关卡文本当前", "1", kTop, {-330, -120}, {120, 90}, 56);
    g.m_关卡文本下个 = ui_factory::text(w, &hud, "关卡文本下个", "2", kTop, {330, -120}, {120, 90}, 56);
    g.m_当前得分文本2 = ui_factory::text(w, &hud, "当前得分文本2", "", kTop, {0, -220}, {700, 80}, 52);
    energyBar(w, hud, g);
    counters(w, hud, g);
}

// The overlay covers the screen whenever the game is paused or has failed; its play control starts
// a run, which is how the very first run begins.
void buildFailureScreens(场景上下文& s) {
    World& w = s.world;
    主逻辑& g = s.game;
    SceneObject& overlay = ui_factory::rect(w, &s.canvas, "广告界面", kCentre, {0, 0}, {1080, 1920});
    overlay.addComponent<Image>().color = {0, 0, 0, 0.45f};
    Button& play =
        ui_factory::button(w, &overlay, "开始游戏按钮", "开始游戏", kCentre, {0, -700}, {560, 140}, kGold);
    restartOn(play);
    g.m_广告界面 = overlay;
    failurePanel(w, s.canvas, g);
}
