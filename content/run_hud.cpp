// The run's HUD, the overlay shown while paused or failed, and the failure panel.
#include <string>

#include "content/run_panels.h"
#include "content/run_parts.h"
#include "content/scene_parts.h"
#include "content/ui_factory.h"
#include "game/controller.h"
#include "game/run_screens.h"
#include "game/scene_names.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "rewards/advert_screen.h"
#include "ui/palette.h"

namespace {
using ui_factory::kTop;
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
using ui_factory::kCentre;
constexpr Vec2 kBottom{0.5f, 0.0f};

// Rows of the HUD, as offsets from the top edge.
constexpr float kCounterRow = -80;
constexpr float kLevelRow = -250;
constexpr float kScoreRow = -360;
constexpr float kBarWidth = 480;  // the game sizes the bar's fill up to this width

// The failure panel's restart control.
constexpr Vec2 kPlaySpot{0, -180};
constexpr Vec2 kPlaySize{640, 200};

void setPivot(Component& c, Vec2 pivot) {
    c.object().getComponent<RectTransform>()->pivot = pivot;
}

Text& aligned(Text& t, Text::Align a) {
    t.align = a;
    return t;
}

// A HUD text on its own opaque plate, so it reads over white plates and dark ones alike.
Text& backed(Text& t) {
    if (!t.object().getComponent<Image>()) t.object().addComponent<Image>().color = palette::kHudBacking;
    return t;
}

void energyBar(World& w, SceneObject& hud, 主逻辑& g) {
    setPivot(ui_factory::image(w, &hud, "进度条框", kTop, {-kBarWidth * 0.5f - 6, kLevelRow},
                               {kBarWidth + 12, 44}, palette::kRecess),
             {0, 0.5f});
    setPivot(ui_factory::image(w, &hud, "进度条底", kTop, {-kBarWidth * 0.5f, kLevelRow}, {kBarWidth, 30},
                               {0.25f, 0.28f, 0.38f, 0.9f}),
             {0, 0.5f});
    // Empty until a run of the level climbs: a first launch has climbed nothing.
    Image& bar =
        ui_factory::image(w, &hud, "进度条", kTop, {-kBarWidth * 0.5f, kLevelRow}, {0, 30}, palette::kEnergy);
    bar.fill = Image::Fill::Horizontal;
    setPivot(bar, {0, 0.5f});
    g.m_进度条 = bar;

    // The jump energy as a dial at the bottom, its number inside.
    ui_factory::image(w, &hud, "能量环底", kBottom, {0, 170}, {170, 170}, palette::kHudBacking).sprite =
        std::make_shared<Sprite>("能量环底", Sprite::Shape::Circle, palette::kHudBacking);
    Image& ring = ui_factory::image(w, &hud, "能量环", kBottom, {0, 170}, {160, 160}, palette::kEnergy);
    ring.sprite = std::make_shared<Sprite>("能量环", Sprite::Shape::Ring, palette::kEnergy);
    ring.fill = Image::Fill::Radial;
    g.m_能量环 = ring;
    g.m_当前得分文本 =
        ui_factory::text(w, &hud, "当前得分文本", "6", kBottom, {0, 172}, {120, 80}, 60, palette::kEnergy);
}

// A level number in a disc at one end of the bar.
Text& levelBadge(World& w, SceneObject& hud, const char* name, const char* text, float x, Color disc) {
    ui_factory::image(w, &hud, std::string(name) + "底", kTop, {x, kLevelRow}, {104, 104}, disc).sprite =
        std::make_shared<Sprite>(std::string(name) + "底", Sprite::Shape::Circle, disc);
    return ui_factory::text(w, &hud, name, text, kTop, {x, kLevelRow + 2}, {104, 90}, 50);
}

// An icon and its count on a rounded chip.
Text& counter(World& w, SceneObject& hud, const char* name, Sprite::Shape shape, Color colour, float right) {
    const std::string base(name);
    ui_factory::image(w, &hud, base + "底", kTopRight, {right - 110, kCounterRow}, {220, 80},
                      palette::kHudBacking);
    ui_factory::image(w, &hud, base + "图标", kTopRight, {right - 180, kCounterRow}, {54, 54}, colour)
        .sprite = std::make_shared<Sprite>(base, shape, colour);
    Text& t =
        ui_factory::text(w, &hud, base + "文本", "0", kTopRight, {right - 20, kCounterRow}, {130, 70}, 46);
    setPivot(t, {1, 0.5f});
    return aligned(t, Text::Align::Right);
}

void counters(World& w, SceneObject& hud, 主逻辑& g) {
    ui_factory::image(w, &hud, "最高得分底", kTopLeft, {150, kCounterRow}, {240, 80}, palette::kHudBacking);
    ui_factory::image(w, &hud, "最高得分图标", kTopLeft, {70, kCounterRow}, {54, 54}, palette::kGold).sprite =
        std::make_shared<Sprite>("最高得分", Sprite::Shape::Star, palette::kGold);
    Text& best = ui_factory::text(w, &hud, "最高得分框", "0", kTopLeft, {110, kCounterRow}, {150, 70}, 46,
                                  palette::kGold);
    setPivot(best, {0, 0.5f});
    g.m_最高得分框 = aligned(best, Text::Align::Left);
    g.m_金币文本 = counter(w, hud, "金币", Sprite::Shape::Coin, palette::kGold, -30);
    g.m_红心文本 = counter(w, hud, "红心", Sprite::Shape::Heart, palette::kHeart, -270);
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
        ui_factory::button(w, &o, "重新开始按钮", "重新开始", kCentre, kPlaySpot, kPlaySize, palette::kGold);
    ui_factory::localise(ui_factory::labelOf(again), "重新开始");
    restartOn(again);
    Button& free = ui_factory::button(w, &o, "免费游戏按钮", "免费游戏", kCentre, {0, -420}, {560, 140},
                                      {0.3f, 0.55f, 1.0f, 1});
    ui_factory::localise(ui_factory::labelOf(free), "免费游戏");
    restartOn(free);
    g.m_免费游戏按钮 = free.object();
    Button& cont = ui_factory::button(w, &o, "继续游戏按钮", "继续游戏", kCentre, {0, -420}, {560, 140},
                                      {0.3f, 0.85f, 0.5f, 1});
    ui_factory::localise(ui_factory::labelOf(cont), "继续游戏");
    Ref<UIElement> ref(&panel);
    cont.onClick.addListener([ref] {
        if (ref) ref->hide(true);
        主逻辑& game = *主逻辑::m_唯一实例;
        game.继续游戏();
        game.续局落位();
    });
    g.m_继续游戏按钮 = cont.object();

    // The last row: the menu control and the advertisement offer, whose English words are the longest
    // on the panel and get the wider half, on one line.
    Button& menu = ui_factory::button(w, &o, 场景物体::返回菜单按钮, "返回菜单", kCentre, {-265, -570},
                                      {300, 110}, {0.3f, 0.33f, 0.5f, 1});
    ui_factory::localise(ui_factory::labelOf(menu), "返回菜单");
    menu.onClick.addListener([ref] {
        if (ref) ref->hide(true);
        if (auto* p = run_panels::screens()) p->回到菜单();
    });
    Button& ad = ui_factory::button(w, &o, "看广告按钮", "看广告 +5 红心", kCentre, {165, -570}, {520, 110},
                                    {0.75f, 0.3f, 0.4f, 1});
    ui_factory::labelOf(ad).fontSize = 42;
    ui_factory::localise(ui_factory::labelOf(ad), "看广告");
    ad.onClick.addListener([] {
        if (auto* p = run_panels::screens(); p && p->m_广告) p->m_广告->打开();
    });
}

void failurePanel(World& w, SceneObject& canvas, 主逻辑& g) {
    UIElement& panel = ui_factory::panel(w, &canvas, "失败界面", "失败界面", kCentre, {0, 0}, {900, 1300},
                                         {0.09f, 0.1f, 0.17f, 1});  // opaque: the run's HUD lies under it
    SceneObject& o = panel.object();
    ui_factory::image(w, &o, "失败界面标题条", kTop, {0, -130}, {900, 150}, palette::kHeaderStrip);
    g.m_游戏失败界面标题 = ui_factory::text(w, &o, "失败界面标题", "", kTop, {0, -130}, {800, 120}, 84);
    ui_factory::image(w, &o, "失败界面图标底", kCentre, {0, 330}, {240, 240}, palette::kChip).sprite =
        std::make_shared<Sprite>("失败界面图标底", Sprite::Shape::Circle, palette::kChip);
    g.m_游戏失败界面图标 =
        ui_factory::image(w, &o, "失败界面图标", kCentre, {0, 330}, {160, 160}, palette::kWhite);
    g.m_游戏失败界面图标失败 = std::make_shared<Sprite>("失败", Sprite::Shape::Cross, palette::kRed);
    g.m_游戏失败界面图标过关 = std::make_shared<Sprite>("过关", Sprite::Shape::Star, palette::kGold);
    // The run's figures: its score and the record, and a gold line when the run set a new record.
    ui_factory::text(w, &o, 场景物体::失败界面新纪录, "", kCentre, {0, 165}, {820, 70}, 56, palette::kGold);
    ui_factory::text(w, &o, 场景物体::失败界面得分, "", kCentre, {0, 95}, {820, 64}, 46);
    g.m_失败提示文本 =
        ui_factory::text(w, &o, "失败提示文本", "", kCentre, {0, 25}, {820, 60}, 38, palette::kPaleText);
    failureButtons(w, panel, g);
    panel.showing.addListener([] {
        主逻辑& game = *主逻辑::m_唯一实例;
        if (game.m_提示文本) game.m_提示文本->setActive(false);  // the beginner hint is drawn over the canvas
        game.失败界面打开处理();
        if (auto* p = run_panels::screens()) p->显示本局成绩();
    });
    g.m_失败界面 = panel;
    o.setActive(false);
}
}  // namespace

void buildHud(场景上下文& s) {
    World& w = s.world;
    主逻辑& g = s.game;
    SceneObject& hud = ui_factory::rect(w, &s.canvas, "HUD", kCentre, {0, 0}, {1080, 1920});
    g.m_关卡文本当前 = levelBadge(w, hud, "关卡文本当前", "1", -kBarWidth * 0.5f - 70, palette::kSky);
    g.m_关卡文本下个 = levelBadge(w, hud, "关卡文本下个", "2", kBarWidth * 0.5f + 70, palette::kMenuButton);
    g.m_当前得分文本2 =
        backed(ui_factory::text(w, &hud, "当前得分文本2", "", kTop, {0, kScoreRow}, {560, 96}, 60));
    if (Text* pace = g.m_当前破碎速度.get()) backed(*pace).color = palette::kWhite;
    energyBar(w, hud, g);
    counters(w, hud, g);
}

// The advertisement banner (the screen cover the game shows while paused or failed, and keeps over
// a continued run) is a strip along the bottom edge: it holds no control, so a tap on it is a tap
// on the game, and it leaves the tower in view. The menu's own play control starts the first run.
void buildFailureScreens(场景上下文& s) {
    World& w = s.world;
    主逻辑& g = s.game;
    SceneObject& banner = ui_factory::rect(w, &s.canvas, "广告界面", kBottom, {0, 40}, {1080, 80});
    banner.addComponent<Image>().color = palette::kBanner;
    ui_factory::localise(ui_factory::text(w, &banner, "广告位文字", "广告位", kCentre, {0, 0}, {600, 60}, 34,
                                          {0.6f, 0.65f, 0.78f, 1}),
                         "广告位");
    g.m_广告界面 = banner;
    failurePanel(w, s.canvas, g);
    buildRunPanels(s);
}
