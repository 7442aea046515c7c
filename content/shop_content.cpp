// The shop of the main scene: the ball skins (one model template and one bounce clip each, in the
// controller's lists) and one row per skin on the control panel's "商店" page: icon, name, energy
// attribute, and a buy button showing the price or, once owned, a select toggle. The select toggles
// act as one group: choosing one lets go of the others before the new skin is applied, so the
// chosen skin is the one that stays.
#include <string>
#include <vector>

#include "content/meshes.h"
#include "content/scene_parts.h"
#include "content/sounds.h"
#include "content/ui_factory.h"
#include "game/controller.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_element.h"
#include "rewards/shop_item.h"
#include "ui/tab_manager.h"

namespace {
using ui_factory::kCentre;
constexpr float kBallRadius = 0.2f;  // the scene ball's radius; skins scale from it
constexpr Color kRowColour{0.16f, 0.19f, 0.29f, 1};
using ui_factory::kGold;
constexpr Color kDark{0.1f, 0.1f, 0.14f, 1};
constexpr Color kUseColour{0.25f, 0.55f, 0.45f, 1};
constexpr Color kAttribute{0.45f, 0.85f, 1.0f, 1};
constexpr const char* kShopPage = "商店面板";  // the control panel's page the rows go on

// One skin as a designer would set it on its shop item and its ball template.
struct 皮肤 {
    const char* 名称;  // item name and dynamic-table key
    int 价格;          // coins
    Color 颜色;        // ball and icon colour
    float 恢复倍增;    // energy refilled per second
    float 上限倍增;    // energy cap multiplier
    Vec3 缩放;         // the ball's scale with this skin
    int 面数;          // sphere segments: few for a faceted, stone-like ball
    float 自发光;      // glow of the material, 0 for none
};

// Skin 0 is the scene's own ball and the controller's starting multipliers, owned from the start.
const std::vector<皮肤>& 皮肤表() {
    static const std::vector<皮肤> t{
        {"乒乓球", 0, {1.0f, 0.85f, 0.2f, 1}, 1.0f, 0.6f, {1, 1, 1}, 16, 0},
        {"普通球", 30, {0.95f, 0.25f, 0.2f, 1}, 1.1f, 0.7f, {1, 1, 1}, 16, 0},
        {"篮球", 60, {1.0f, 0.5f, 0.12f, 1}, 1.2f, 0.8f, {1.05f, 1.05f, 1.05f}, 20, 0},
        {"西瓜", 120, {0.25f, 0.75f, 0.3f, 1}, 1.3f, 1.0f, {1.1f, 1.1f, 1.1f}, 16, 0},
        {"水宝", 200, {0.3f, 0.6f, 1.0f, 1}, 1.5f, 1.1f, {1, 1, 1}, 20, 0.35f},
        {"鹅卵石", 320, {0.62f, 0.62f, 0.68f, 1}, 1.6f, 1.25f, {1.1f, 0.85f, 1.1f}, 6, 0},
    };
    return t;
}

SceneObject& 模型模板(World& w, SceneObject& root, const 皮肤& k, int 编号, const MeshRenderer& 场景外观) {
    SceneObject& o = w.createObject(std::string("小球模型") + std::to_string(编号), &root);
    o.transform().setLocalScale(k.缩放);
    auto& r = o.addComponent<MeshRenderer>();
    if (编号 == 0) {
        r.mesh = 场景外观.mesh;
        r.material = 场景外观.material;
        return o;
    }
    r.mesh = meshes::sphere(kBallRadius, k.面数 * 3 / 4, k.面数);
    r.material = std::make_shared<Material>(k.名称, k.颜色);
    r.material->emission = {k.颜色.r * k.自发光, k.颜色.g * k.自发光, k.颜色.b * k.自发光, 1};
    return o;
}

// The templates sit under a hidden root: nothing draws them, 切换小球 copies from them.
void 小球皮肤(场景上下文& s) {
    SceneObject& root = s.world.createObject("小球模型模板");
    root.setActive(false);
    const MeshRenderer& 场景外观 = *s.game.m_当前小球模型->getComponent<MeshRenderer>();
    for (int i = 0; const 皮肤& k : 皮肤表()) {
        s.game.m_小球模型列表.emplace_back(&模型模板(s.world, root, k, i, 场景外观));
        s.game.m_小球音效列表.push_back(sounds::skinBounce(i));
        ++i;
    }
}

Text& leftText(World& w, SceneObject& row, std::string name, Vec2 position, float fontSize, Color colour) {
    Text& t = ui_factory::text(w, &row, std::move(name), "", kCentre, position, {420, 56}, fontSize, colour);
    t.align = Text::Align::Left;
    return t;
}

// The buy button carries the price beside a coin.
Button& 购买按钮(World& w, SceneObject& row, 商品& item) {
    Button& b = ui_factory::button(w, &row, "购买按钮", "", kCentre, {330, 0}, {220, 84}, kGold);
    Text& price = ui_factory::labelOf(b);
    price.color = kDark;
    price.fontSize = 42;
    price.object().getComponent<RectTransform>()->anchoredPosition = {24, 0};
    Image& coin =
        ui_factory::image(w, &b.object(), "金币图标", kCentre, {-62, 0}, {46, 46}, {0.85f, 0.6f, 0.1f, 1});
    coin.sprite = std::make_shared<Sprite>("金币", Sprite::Shape::Coin);
    item.m_商品价格文本 = price;
    return b;
}

商品& 商品行(场景上下文& s, SceneObject& page, const 皮肤& k, int 编号, float y) {
    World& w = s.world;
    Image& bg = ui_factory::image(w, &page, std::string("商品") + std::to_string(编号), kCentre, {0, y},
                                  {920, 116}, kRowColour);
    SceneObject& row = bg.object();
    auto& item = row.addComponent<商品>();
    item.m_商品编号 = 编号;
    item.m_价格 = k.价格;
    item.m_商品名称 = k.名称;
    item.m_能量恢复倍增 = k.恢复倍增;
    item.m_能量上限倍增 = k.上限倍增;
    item.m_颜色覆盖 = k.颜色;
    item.m_商品图标 = std::make_shared<Sprite>(k.名称, Sprite::Shape::Circle);
    item.m_商品图标图片框 = ui_factory::image(w, &row, "商品图标", kCentre, {-390, 0}, {92, 92}, kGold);
    item.m_商品名称文本 = leftText(w, row, "商品名称", {-100, 22}, 42, {1, 1, 1, 1});
    item.m_商品属性文本 = leftText(w, row, "商品属性", {-100, -28}, 32, kAttribute);
    item.m_购买按钮 = 购买按钮(w, row, item);
    Toggle& use = ui_factory::toggle(w, &row, "选择按钮", "使用", kCentre, {330, 0}, {220, 84}, kUseColour);
    ui_factory::localise(ui_factory::labelOf(use), "使用");
    item.m_选择按钮 = use;
    return item;
}

// Choosing a skin lets go of the others first; the chosen one cannot be let go of by itself.
void 单选(const std::vector<Ref<Toggle>>& toggles) {
    for (const auto& t : toggles) {
        t->onValueChanged.addListener([t, toggles](bool on) {
            bool anyOn = false;
            for (const auto& other : toggles) {
                if (other == t || !other) continue;
                if (on) other->setIsOn(false);
                anyOn = anyOn || other->isOn();
            }
            if (!on && !anyOn) t->setIsOn(true);
        });
    }
}

SceneObject* 商店页(场景上下文& s) {
    if (!s.game.m_控制面板切换管理) return nullptr;
    for (const auto& page : s.game.m_控制面板切换管理->m_切换UIE列表)
        if (page && page->elementName == kShopPage) return &page->object();
    return nullptr;
}

void 商品列表(场景上下文& s, SceneObject& page) {
    std::vector<Ref<Toggle>> toggles;
    for (int i = 0; const 皮肤& k : 皮肤表()) {
        商品& item = 商品行(s, page, k, i, 336.0f - 128.0f * float(i));
        toggles.push_back(item.m_选择按钮);
        ++i;
    }
    toggles.front()->setIsOnWithoutNotify(true);  // the scene's ball is skin 0
    单选(toggles);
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
