// The shop of the main scene: nineteen ball skins, one per ball name of the dynamic language table.
// Each has a model template (its own mesh and material, under a hidden root) and a bounce clip in
// the controller's lists at its item number, and a card on the control panel's "商店" page: an icon
// painted from the skin's mesh, its name, its energy attribute, and a buy button showing the price
// or, once owned, a use toggle. The toggles act as one group: choosing one lets go of the others
// before the new skin is applied, so the chosen skin is the one that stays. Prices rise down the
// list and so do both energy multipliers, so a dearer skin is always worth saving for.
#include <string>
#include <vector>

#include "ball/ball.h"
#include "content/mesh_picture.h"
#include "content/scene_parts.h"
#include "content/skin_meshes.h"
#include "content/sounds.h"
#include "content/ui_factory.h"
#include "game/controller.h"
#include "game/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_element.h"
#include "rewards/shop_display.h"
#include "rewards/shop_item.h"
#include "ui/tab_manager.h"
#include "ui/palette.h"

namespace {
using ui_factory::kCentre;
constexpr const char* kShopPage = "商店面板";  // the control panel's page the cards go on
constexpr int kColumns = 4;                    // cards per row of the page
constexpr int kRows = 3;                       // rows of cards on one page of the shop
constexpr Vec2 kCard{228, 206};                // a card's size, reference units
constexpr Vec2 kPitch{236, 216};               // from one card's centre to the next
constexpr float kTopRow = 262;                 // the first row's centre above the page's, below the tabs
constexpr float kPageRow = -335;               // the page buttons' row, below the last row of cards
constexpr float kNameSize = 30;                // font sizes, reference units: readable at 540 x 960
constexpr float kAttributeSize = 27;
constexpr int kIconPixels = 96;  // the icons' pictures, square

// One skin as a designer sets it on its shop item and its ball template.
struct 皮肤 {
    const char* 名称;                 // item name and dynamic-table key
    int 价格;                         // coins
    float 恢复倍增;                   // energy refilled per second
    float 上限倍增;                   // energy cap multiplier
    std::shared_ptr<Mesh> (*模型)();  // the skin's mesh
    float 透明;                       // material alpha: below 1 is see-through
    float 自发光;                     // glow of the material, 0 for none
    sounds::BounceVoice 声音;         // its bounce
};

// In item-number order, cheapest first. Item 0 is the scene's own ball with the controller's
// starting multipliers, owned from the start.
const std::vector<皮肤>& 皮肤表() {
    using V = sounds::BounceVoice;
    static const std::vector<皮肤> t{
        {"普通球", 0, 1.0f, 0.6f, skin_meshes::redBall, 1, 0, V{220, 1.4f, 25, 0, 0, 0, 0, 0, 0.18f}},
        {"乒乓球", 20, 1.05f, 0.7f, skin_meshes::tableTennis, 1, 0,
         V{1400, 0.8f, 60, 0.15f, 2.7f, 0.4f, 0, 0, 0.08f}},
        {"鸡蛋", 40, 1.1f, 0.8f, skin_meshes::egg, 1, 0, V{500, 1.0f, 45, 0.35f, 1.6f, 0.3f, 0, 0, 0.12f}},
        {"苹果", 60, 1.15f, 0.9f, skin_meshes::apple, 1, 0,
         V{340, 1.5f, 40, 0.25f, 2.2f, 0.25f, 0, 0, 0.14f}},
        {"西瓜", 90, 1.2f, 1.0f, skin_meshes::watermelon, 1, 0,
         V{150, 1.2f, 22, 0.1f, 1.5f, 0.5f, 0, 0, 0.22f}},
        {"篮球", 120, 1.25f, 1.1f, skin_meshes::basketball, 1, 0,
         V{130, 1.6f, 14, 0.05f, 3.1f, 0.3f, 0, 0, 0.3f}},
        {"足球", 160, 1.3f, 1.2f, skin_meshes::football, 1, 0, V{170, 1.8f, 28, 0.3f, 0, 0, 0, 0, 0.16f}},
        {"排球", 200, 1.35f, 1.3f, skin_meshes::volleyball, 1, 0, V{260, 2.0f, 35, 0.4f, 0, 0, 0, 0, 0.14f}},
        {"羽毛球", 250, 1.4f, 1.4f, skin_meshes::shuttlecock, 1, 0,
         V{900, 1.0f, 70, 0.6f, 1.8f, 0.3f, 0, 0, 0.07f}},
        {"悠悠球", 300, 1.45f, 1.5f, skin_meshes::yoyo, 1, 0,
         V{620, 0.6f, 38, 0.2f, 2.4f, 0.5f, 0, 0, 0.12f}},
        {"包子", 380, 1.5f, 1.6f, skin_meshes::baozi, 1, 0, V{120, 1.2f, 30, 0.45f, 0, 0, 9, 0.06f, 0.16f}},
        {"奶酪", 460, 1.55f, 1.7f, skin_meshes::cheese, 1, 0,
         V{190, 1.0f, 34, 0.3f, 1.4f, 0.3f, 0, 0, 0.14f}},
        {"南瓜", 550, 1.6f, 1.8f, skin_meshes::pumpkin, 1, 0,
         V{110, 1.3f, 18, 0.15f, 2.1f, 0.6f, 0, 0, 0.25f}},
        {"杯子", 650, 1.65f, 1.9f, skin_meshes::cup, 1, 0,
         V{1900, 0.05f, 16, 0.05f, 2.76f, 0.6f, 0, 0, 0.35f}},
        {"果冻", 760, 1.7f, 2.0f, skin_meshes::jelly, 0.72f, 0.12f,
         V{240, 0.5f, 9, 0, 0, 0, 14, 0.12f, 0.4f}},
        {"水宝", 880, 1.75f, 2.1f, skin_meshes::waterball, 0.7f, 0.15f,
         V{420, -1.5f, 16, 0.05f, 0, 0, 22, 0.08f, 0.25f}},
        {"网状球", 1000, 1.8f, 2.2f, skin_meshes::gridBall, 1, 0,
         V{300, 1.4f, 30, 0.5f, 3.3f, 0.4f, 0, 0, 0.15f}},
        {"保龄球", 1200, 1.85f, 2.3f, skin_meshes::bowling, 1, 0,
         V{70, 1.0f, 8, 0.25f, 2.3f, 0.3f, 0, 0, 0.45f}},
        {"鹅卵石", 1500, 1.9f, 2.4f, skin_meshes::pebble, 1, 0,
         V{2400, 0.3f, 90, 0.7f, 1.7f, 0.4f, 0, 0, 0.08f}},
    };
    return t;
}

std::shared_ptr<Material> 材质(const 皮肤& k) {
    auto m = std::make_shared<Material>(k.名称, Color{1, 1, 1, k.透明});
    m->emission = {k.自发光, k.自发光, k.自发光, 1};
    return m;
}

SceneObject& 模型模板(World& w, SceneObject& root, const 皮肤& k, int 编号) {
    SceneObject& o = w.createObject(std::string("小球模型") + std::to_string(编号), &root);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = k.模型();
    r.material = 材质(k);
    return o;
}

// The templates sit under a hidden root: nothing draws them, 切换小球 copies from them. The
// scene's ball starts in skin 0, so a fresh launch shows the skin the shop says is in use.
void 小球皮肤(场景上下文& s) {
    SceneObject& root = s.world.createObject("小球模型模板");
    root.setActive(false);
    for (int i = 0; const 皮肤& k : 皮肤表()) {
        s.game.m_小球模型列表.emplace_back(&模型模板(s.world, root, k, i));
        s.game.m_小球音效列表.push_back(sounds::skinBounce(std::string("bounce ") + k.名称, k.声音));
        ++i;
    }
    auto& look = *s.game.m_当前小球模型->getComponent<MeshRenderer>();
    const auto& first = *s.game.m_小球模型列表.front()->getComponent<MeshRenderer>();
    look.mesh = first.mesh;
    look.material = first.material;
    s.game.m_当前小球控制->m_小球弹跳声音->clip = s.game.m_小球音效列表.front();
}

// The buy button carries the price beside a coin.
Button& 购买按钮(World& w, SceneObject& card, 商品& item) {
    Button& b = ui_factory::button(w, &card, "购买按钮", "", kCentre, {0, -76}, {208, 48}, palette::kGold);
    Text& price = ui_factory::labelOf(b);
    price.color = palette::kInk;
    price.fontSize = 32;
    auto& at = *price.object().getComponent<RectTransform>();
    at.anchoredPosition = {18, 0};
    at.size = {150, 48};  // beside the coin, inside the button
    Image& coin =
        ui_factory::image(w, &b.object(), 场景物体::金币图标, kCentre, {-70, 0}, {32, 32}, palette::kCoin);
    coin.sprite = std::make_shared<Sprite>("金币", Sprite::Shape::Coin);
    item.m_商品价格文本 = price;
    return b;
}

// The use toggle says "使用" (use) or, on the skin the ball wears, "使用中" (in use).
Toggle& 选择按钮(World& w, SceneObject& card) {
    Toggle& use =
        ui_factory::toggle(w, &card, "选择按钮", "使用", kCentre, {0, -76}, {208, 48}, palette::kUseGreen);
    Text& label = ui_factory::labelOf(use);
    label.object().setName(商店外观::kUseLabel);
    label.fontSize = 30;
    ui_factory::localise(label, "使用");
    // Dark on the gold face the display gives the toggle of the skin in use.
    Text& inUse = ui_factory::text(w, &use.object(), 商店外观::kInUseLabel, "使用中", kCentre, {0, 0},
                                   {208, 48}, 30, palette::kInk);
    ui_factory::localise(inUse, "使用中");
    inUse.object().setActive(false);
    return use;
}

商品& 商品卡片(场景上下文& s, SceneObject& page, const 皮肤& k, int 编号) {
    World& w = s.world;
    const int onPage = 编号 % (kColumns * kRows);
    const Vec2 at{kPitch.x * (float(onPage % kColumns) - float(kColumns - 1) * 0.5f),
                  kTopRow - kPitch.y * float(onPage / kColumns)};
    Image& bg = ui_factory::image(w, &page, std::string("商品") + std::to_string(编号), kCentre, at, kCard,
                                  palette::kInk);
    SceneObject& card = bg.object();
    auto& item = card.addComponent<商品>();
    item.m_商品编号 = 编号;
    item.m_价格 = k.价格;
    item.m_商品名称 = k.名称;
    item.m_能量恢复倍增 = k.恢复倍增;
    item.m_能量上限倍增 = k.上限倍增;
    item.m_颜色覆盖 = palette::kWhite;  // the picture shows the skin's own colours
    const auto* model = s.game.m_小球模型列表[size_t(编号)]->getComponent<MeshRenderer>();
    item.m_商品图标 = mesh_picture::icon(k.名称, model->mesh, model->material, kIconPixels);
    item.m_商品图标图片框 =
        ui_factory::image(w, &card, "商品图标", kCentre, {0, 62}, {76, 76}, palette::kGold);
    // The words have the height they take at the player's larger text, between picture and button.
    item.m_商品名称文本 = ui_factory::text(w, &card, "商品名称", "", kCentre, {0, 2}, {216, 40}, kNameSize);
    item.m_商品属性文本 = ui_factory::text(w, &card, "商品属性", "", kCentre, {0, -35}, {216, 34},
                                           kAttributeSize, palette::kSkinPower);
    item.m_购买按钮 = 购买按钮(w, card, item);
    item.m_选择按钮 = 选择按钮(w, card);
    return item;
}

// Choosing a skin lets go of the others first; the chosen one cannot be let go of by itself. The
// group moves the other toggles quietly: each toggle's own change calls 切换小球, so a notified
// change there would record a second switch for one click.
void 单选(const std::vector<Ref<Toggle>>& toggles) {
    for (const auto& t : toggles) {
        t->onValueChanged.addListener([t, toggles](bool on) {
            bool anyOn = false;
            for (const auto& other : toggles) {
                if (other == t || !other) continue;
                if (on) other->setIsOnWithoutNotify(false);
                anyOn = anyOn || other->isOn();
            }
            if (!on && !anyOn) t->setIsOnWithoutNotify(true);
        });
    }
}

// Below the cards: "<", the page number, ">". Either button wraps round at the last page.
void 翻页控件(场景上下文& s, SceneObject& page, 商店外观& display) {
    World& w = s.world;
    Ref<商店外观> shown(&display);
    const auto flip = [&](const char* name, const char* label, float x, int step) {
        Button& b =
            ui_factory::button(w, &page, name, label, kCentre, {x, kPageRow}, {150, 76}, palette::kButton);
        b.onClick.addListener([shown, step] {
            if (shown) shown->翻页(step);
        });
    };
    flip("商店上一页按钮", "<", -260, -1);
    flip("商店下一页按钮", ">", 260, 1);
    display.m_页码文本 =
        ui_factory::text(w, &page, "商店页码", "1 / 1", kCentre, {0, kPageRow}, {200, 60}, 36);
}

SceneObject* 商店页(场景上下文& s) {
    if (!s.game.m_控制面板切换管理) return nullptr;
    for (const auto& page : s.game.m_控制面板切换管理->m_切换UIE列表)
        if (page && page->elementName == kShopPage) return &page->object();
    return nullptr;
}

void 商品列表(场景上下文& s, SceneObject& page) {
    auto& display = page.addComponent<商店外观>();
    auto& sound = page.addComponent<AudioSource>();
    sound.clip = sounds::coin();
    display.m_购买音效 = sound;
    std::vector<Ref<Toggle>> toggles;
    for (int i = 0; const 皮肤& k : 皮肤表()) {
        商品& item = 商品卡片(s, page, k, i++);
        toggles.push_back(item.m_选择按钮);
        display.m_商品列表.emplace_back(&item);
    }
    toggles.front()->setIsOnWithoutNotify(true);  // the scene's ball is skin 0
    单选(toggles);
    display.m_每页数量 = kColumns * kRows;
    翻页控件(s, page, display);  // the display hides the other pages' cards once they have woken
}
}  // namespace

void buildShopContent(场景上下文& s) {
    小球皮肤(s);
    SceneObject* page = 商店页(s);
    if (!page) {
        s.world.log().error("商店: the control panel has no page named 商店面板; the shop is not shown");
        return;
    }
    商品列表(s, *page);
}
