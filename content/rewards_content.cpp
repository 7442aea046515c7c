// The main scene's rewards part: the timed gift (a chest with its countdown) and the achievements
// button, in a row above the control panel so that they show with the menu; the achievement panel
// with one row per score achievement; and the coin flight, whose coins fly from a claimed gift to
// the coin counter. The gift's and the entries' logic sit on objects of their own that stay awake
// while the menu is closed: a hidden object gets no hooks, and the entries must register at launch.
#include <memory>
#include <string>

#include "content/scene_parts.h"
#include "content/sounds.h"
#include "content/ui_factory.h"
#include "game/controller.h"
#include "game/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "rewards/achievement.h"
#include "rewards/achievement_icon.h"
#include "rewards/coin_flight.h"
#include "rewards/daily_reward.h"
#include "ui/palette.h"

namespace {
using ui_factory::kCentre;
using ui_factory::kTop;

constexpr double kGiftPeriod = 100.0;  // seconds between two gifts
constexpr int kGiftCoins = 10;         // coins per gift
constexpr float kCoinSpeed = 1600.0f;  // reference units per second
constexpr float kRowY = 150;           // the gift row, above the control panel's top edge
constexpr float kAwardsX = -120;       // the achievements button, right of the gift's line

struct Achievement {
    const char* key;  // stored-settings key of the claimed flag
    int score;        // layers of one run
};
constexpr Achievement kAchievements[] = {
    {"成就_单局10层", 10}, {"成就_单局30层", 30}, {"成就_单局50层", 50}, {"成就_单局100层", 100}};

// A text whose words come from the static language table under key (the scene's words stand in
// when the table lacks it).
Text& worded(Text& t, const std::string& key) {
    ui_factory::localise(t, key);
    return t;
}

std::shared_ptr<Sprite> shape(const std::string& name, Sprite::Shape s, Color c) {
    return std::make_shared<Sprite>(name, s, c);
}

// The centre of a widget on the canvas, in reference units from the canvas centre (y up), from its
// rect and its parents' rects.
Vec2 canvasCentre(const SceneObject& o) {
    const auto* rt = o.getComponent<RectTransform>();
    if (!rt) return {0, 0};
    Vec2 parentCentre{0, 0}, parentSize{RectTransform::kCanvasWidth, RectTransform::kCanvasHeight};
    if (const SceneObject* p = o.parent(); p && p->getComponent<RectTransform>()) {
        parentCentre = canvasCentre(*p);
        parentSize = p->getComponent<RectTransform>()->size;
    }
    const Vec2 pivotAt = parentCentre + (rt->anchor - Vec2(0.5f)) * parentSize + rt->anchoredPosition;
    return pivotAt + (Vec2(0.5f) - rt->pivot) * rt->size;
}

// The coin flight works in world positions: a widget it starts from or flies to has its transform
// put where the canvas draws it.
void placeAtCanvasCentre(SceneObject& o) {
    const Vec2 c = canvasCentre(o);
    o.transform().setPosition(Vec3(c.x, c.y, 0));
}

// A chest drawn from rounded plates: body, lid, strap and lock. The body is the button.
Button& chest(World& w, SceneObject& parent, Vec2 at) {
    Image& body = ui_factory::image(w, &parent, "宝箱", kTop, at, {170, 130}, palette::kWood);
    SceneObject& o = body.object();
    ui_factory::image(w, &o, "宝箱盖", kTop, {0, -24}, {186, 48}, palette::kWoodDark);
    ui_factory::image(w, &o, "宝箱箍", kCentre, {0, 0}, {30, 130}, palette::kGold).sprite =
        shape("宝箱箍", Sprite::Shape::Rect, palette::kGold);
    ui_factory::image(w, &o, "宝箱锁", kCentre, {0, 14}, {46, 46}, palette::kGold).sprite =
        shape("宝箱锁", Sprite::Shape::Coin, palette::kGold);
    return o.addComponent<Button>();
}

void gift(场景上下文& s, SceneObject& row, SceneObject& logic) {
    World& w = s.world;
    Button& button = chest(w, row, {-380, kRowY});
    // Wide enough for the longest line at the player's larger text.
    ui_factory::image(w, &row, "宝箱提示底", kTop, {-380, kRowY - 110}, {310, 64}, palette::kRecess);
    Text& hint =
        ui_factory::text(w, &row, "宝箱提示", "", kTop, {-380, kRowY - 110}, {300, 60}, 34, palette::kGold);

    auto& reward = w.createObject("周期奖励", &logic).addComponent<周期奖励>();
    reward.m_领奖周期 = kGiftPeriod;
    reward.m_奖励金额 = kGiftCoins;
    reward.m_关联按钮 = button;
    reward.m_关联界面对象 = row;
    reward.m_提示文本框 = hint;
    placeAtCanvasCentre(button.object());
    Ref<周期奖励> r(reward);
    Ref<SceneObject> from(&button.object());
    button.onClick.addListener([r, from] {
        if (!r || !from) return;
        r->领取每天奖励();
        主逻辑::m_唯一实例->播放金币飞过动画(*from);
    });
}

// One row of the achievement panel: what it asks, and on the right either the lock text, the
// claim button (while claimable) or the claimed note, each covering the lock text.
void achievementRow(World& w, SceneObject& panel, SceneObject& logic, const Achievement& a, float y) {
    const std::string n = std::to_string(a.score);
    SceneObject& row =
        ui_factory::image(w, &panel, "成就" + n, kTop, {0, y}, {880, 160}, palette::kRow).object();
    Image& star = ui_factory::image(w, &row, "成就图标", kCentre, {-360, 0}, {90, 90}, palette::kLocked);
    star.sprite = shape("成就图标", Sprite::Shape::Star, palette::kGold);
    Text& title = worded(
        ui_factory::text(w, &row, "成就说明", "单局到达 " + n + " 层", kCentre, {-50, 20}, {510, 70}, 46),
        "成就说明" + n);
    title.align = Text::Align::Left;
    // The words reach from the star to the claim control, room for the longest at larger text.
    Text& sub = worded(ui_factory::text(w, &row, "成就要求", "一局中爬过 " + n + " 层板", kCentre, {-50, -44},
                                        {510, 50}, 32, palette::kMutedText),
                       "成就要求" + n);
    sub.align = Text::Align::Left;
    worded(ui_factory::text(w, &row, "成就未达成", "未达成", kCentre, {310, 0}, {200, 60}, 38,
                            palette::kMutedText),
           "未达成");

    Button& claim =
        ui_factory::button(w, &row, "领取按钮", "领取", kCentre, {310, 0}, {200, 96}, palette::kGold);
    worded(ui_factory::labelOf(claim), "领取").color = palette::kGoldInk;
    Image& note = ui_factory::image(w, &row, "已领取提示", kCentre, {310, 0}, {200, 96}, palette::kClaimed);
    worded(ui_factory::text(w, &note.object(), "已领取文字", "已领取", kCentre, {0, 0}, {200, 96}, 40),
           "已领取");
    note.object().setActive(false);
    auto& look = row.addComponent<成就图标显示>();
    look.m_图标 = star;
    look.m_领取按钮 = claim.object();
    look.m_已领取提示 = note.object();

    auto& entry = w.createObject("成就奖励" + n, &logic).addComponent<成就奖励>();
    entry.m_所需分数 = a.score;
    entry.m_编号 = a.key;
    entry.m_关联奖励获取按钮 = claim.object();
    entry.m_关联已领取提示 = note.object();
    Ref<成就奖励> e(entry);
    claim.onClick.addListener([e] {
        if (e) e->领取();
    });
}

UIElement& achievementPanel(场景上下文& s, SceneObject& logic) {
    World& w = s.world;
    UIElement& panel = ui_factory::panel(w, &s.canvas, 界面组::成就面板, 界面组::成就面板, kCentre, {0, -300},
                                         {1000, 1000}, palette::kPanelOpaque);
    SceneObject& o = panel.object();
    // A tap that misses the panel's controls lands on the panel itself and reaches nothing under it.
    ui_factory::image(w, &o, "成就标题条", kTop, {0, -80}, {1000, 140}, palette::kHeaderStrip);
    worded(ui_factory::text(w, &o, "成就标题", "成就", kTop, {0, -80}, {600, 110}, 72, palette::kGold),
           "成就");
    Button& close = ui_factory::button(w, &o, "成就关闭", "", kTop, {420, -80}, {110, 110}, palette::kClear);
    ui_factory::image(w, &close.object(), "关闭图标", kCentre, {0, 0}, {56, 56}, palette::kWhite).sprite =
        shape("关闭", Sprite::Shape::Cross, palette::kWhite);
    close.onClick.addListener([] {
        if (auto* g = 主逻辑::m_唯一实例.get()) g->切换界面组显隐(界面组::成就面板, false);
    });
    float y = -240;
    for (const auto& a : kAchievements) {
        achievementRow(w, o, logic, a, y);
        y -= 190;
    }
    panel.hide(true);
    return panel;
}

// A round button with a star that opens the achievement panel.
void achievementsButton(World& w, SceneObject& row) {
    Image& disc =
        ui_factory::image(w, &row, "成就按钮", kTop, {kAwardsX, kRowY}, {130, 130}, palette::kQuiet);
    disc.sprite = shape("成就按钮", Sprite::Shape::Circle, palette::kWhite);
    ui_factory::image(w, &disc.object(), "成就按钮图标", kCentre, {0, 4}, {84, 84}, palette::kGold).sprite =
        shape("成就按钮图标", Sprite::Shape::Star, palette::kGold);
    ui_factory::image(w, &row, "成就按钮字底", kTop, {kAwardsX, kRowY - 110}, {160, 64}, palette::kRecess);
    worded(ui_factory::text(w, &row, "成就按钮字", "成就", kTop, {kAwardsX, kRowY - 110}, {150, 60}, 34),
           "成就");
    disc.object().addComponent<Button>().onClick.addListener([] {
        if (auto* g = 主逻辑::m_唯一实例.get()) g->切换界面组显示(界面组::成就面板);
    });
}

// The coins fly on a layer over everything, centred on the canvas, so that a coin's local position
// is its place on the canvas; the template waits hidden under it.
void coinFlight(场景上下文& s, SceneObject& logic) {
    World& w = s.world;
    SceneObject& layer = ui_factory::rect(w, &s.canvas, "金币飞行层", kCentre, {0, 0},
                                          {RectTransform::kCanvasWidth, RectTransform::kCanvasHeight});
    SceneObject& target = ui_factory::rect(w, &layer, "金币飞行目标", kCentre, {0, 0}, {10, 10});
    SceneObject* counter = w.find(场景物体::金币图标);
    if (!counter && s.game.m_金币文本) counter = &s.game.m_金币文本->object();
    const Vec2 at = counter ? canvasCentre(*counter) : Vec2(330, 880);
    target.getComponent<RectTransform>()->anchoredPosition = at;
    placeAtCanvasCentre(target);

    auto& sound = w.createObject("金币音效", &logic).addComponent<AudioSource>();
    sound.clip = sounds::coin();
    Image& coin = ui_factory::image(w, &layer, "飞行金币", kCentre, {0, 0}, {64, 64}, palette::kGold);
    coin.sprite = shape("飞行金币", Sprite::Shape::Coin, palette::kGold);
    auto& follower = coin.object().addComponent<目标跟随2D>();
    follower.m_目标 = *target.getComponent<RectTransform>();
    follower.m_到达音效 = sound;
    follower.m_移动速度 = kCoinSpeed;
    coin.object().setActive(false);
    s.game.m_目标跟随1 = follower;
}
}  // namespace

void buildRewardsContent(场景上下文& s) {
    World& w = s.world;
    SceneObject& logic = w.createObject("奖励逻辑", &s.canvas);
    SceneObject* menu = s.game.m_控制面板 ? &s.game.m_控制面板->object() : &s.canvas;
    SceneObject& row = ui_factory::rect(w, menu, "奖励入口", kTop, {0, 0}, {1000, 10});
    gift(s, row, logic);
    achievementPanel(s, logic);
    achievementsButton(w, row);
    coinFlight(s, logic);
}
