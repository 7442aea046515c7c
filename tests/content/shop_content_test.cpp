// The main scene's shop: nineteen skins, one per ball name of both language tables, each with a
// model, a mesh and a bounce of its own at its item number, prices and energy that rise together,
// and cards that show what the player has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "ball/ball.h"
#include "content/skin_meshes.h"
#include "game/scene_names.h"
#include "localisation/localisation_control.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "rewards/shop_display.h"
#include "rewards/shop_item.h"
#include "platform/ui/ui_layout.h"
#include "support/main_scene_fixture.h"
#include "ui/tab_manager.h"

namespace {
class ShopContent : public MainSceneFixture {
protected:
    ShopContent() {
        loadMainScene();
        g->m_控制面板切换管理->切换到指定面板(2);  // the cards wake when the shop page first shows
        step(30);
    }
    // The dynamic table a localisation controller builds for this language.
    const 语言表& dynamicTable(const char* language) {
        world->suspendActivation();
        auto& l = world->createObject(std::string("表") + language).addComponent<语言本地化控制>();
        l.m_当前语言 = language;
        world->resumeActivation();
        return l.m_当前动态语言配置;
    }
    [[nodiscard]] const MeshRenderer& skin(const 商品& item) const {
        return *g->m_小球模型列表[size_t(item.m_商品编号)]->getComponent<MeshRenderer>();
    }
    [[nodiscard]] Color cardColour(const 商品& item) const {
        return item.object().getComponent<Image>()->color;
    }
    [[nodiscard]] static bool inUseShown(const 商品& item) {
        const SceneObject& use = item.m_选择按钮->object();
        return use.activeInHierarchy() && use.findChild(商店外观::kInUseLabel)->activeSelf() &&
               !use.findChild(商店外观::kUseLabel)->activeSelf();
    }
    [[nodiscard]] int coinSounds() const {
        return world->find("商店面板")->getComponent<AudioSource>()->playCount();
    }
};

// What tells two meshes apart at a glance: their size, their shape's extent and their colours.
std::string fingerprint(const Mesh& m) {
    Vec3 lo(1e9f), hi(-1e9f), colour(0);
    for (const Vec3& p : m.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    for (const Color& c : m.colors) colour += Vec3(c.r, c.g, c.b);
    colour /= float(std::max<size_t>(m.colors.size(), 1));
    const Vec3 e = glm::round((hi - lo) * 100.0f), k = glm::round(colour * 100.0f);
    return std::to_string(m.positions.size()) + " " + std::to_string(e.x) + "x" + std::to_string(e.y) + "x" +
           std::to_string(e.z) + " " + std::to_string(k.x) + "," + std::to_string(k.y) + "," +
           std::to_string(k.z);
}
}  // namespace

TEST_F(ShopContent, SellsNineteenSkinsOnePerBallNameOfBothLanguageTables) {
    const auto& items = g->m_全部商品列表;
    ASSERT_EQ(items.size(), 19u);
    ASSERT_EQ(g->m_小球模型列表.size(), 19u);
    ASSERT_EQ(g->m_小球音效列表.size(), 19u);
    const 语言表& chinese = dynamicTable("中文");
    const 语言表& english = dynamicTable("英文");
    std::set<std::string> names, prints;
    std::set<int> numbers;
    std::set<const AudioClip*> clips;
    for (const auto& it : items) {
        const std::string& name = it->m_商品名称;
        EXPECT_TRUE(names.insert(name).second) << name << " is sold twice";
        EXPECT_TRUE(chinese.contains(name)) << name;
        EXPECT_TRUE(english.contains(name)) << name;
        EXPECT_TRUE(numbers.insert(it->m_商品编号).second) << name << " shares its number";
        ASSERT_GE(it->m_商品编号, 0) << name;
        ASSERT_LT(size_t(it->m_商品编号), g->m_小球模型列表.size()) << name;
        ASSERT_LT(size_t(it->m_商品编号), g->m_小球音效列表.size()) << name;
        const Mesh& mesh = *skin(*it).mesh;
        EXPECT_TRUE(prints.insert(fingerprint(mesh)).second) << name << " looks like another skin";
        EXPECT_EQ(mesh.colors.size(), mesh.positions.size()) << name << " is painted at every vertex";
        AudioClip& clip = *g->m_小球音效列表[size_t(it->m_商品编号)];
        EXPECT_FALSE(clip.pcm().empty()) << name;
        EXPECT_TRUE(clips.insert(&clip).second) << name << " bounces with another skin's sound";
    }
    // Every ball name of the dynamic table is for sale: the table's other keys are fixed texts.
    const std::set<std::string> texts{"游戏失败", "成功过关", "本次得分", "已经领取", "打开宝箱领取礼物"};
    for (const auto& [key, value] : english)
        if (texts.count(key) == 0) {
            EXPECT_EQ(names.count(key), 1u) << key << " has no shop item";
        }
}

TEST_F(ShopContent, DearerSkinsGiveMoreEnergy) {
    const auto& items = g->m_全部商品列表;
    ASSERT_EQ(items.size(), 19u);
    std::map<int, const 商品*> byNumber;
    for (const auto& it : items) byNumber[it->m_商品编号] = it.get();
    const 商品* cheaper = nullptr;
    for (const auto& [number, it] : byNumber) {
        if (cheaper) {
            EXPECT_GT(it->m_价格, cheaper->m_价格) << it->m_商品名称;
            EXPECT_GT(it->m_能量上限倍增, cheaper->m_能量上限倍增) << it->m_商品名称;
            EXPECT_GT(it->m_能量恢复倍增, cheaper->m_能量恢复倍增) << it->m_商品名称;
            EXPECT_GT(std::stoi(it->m_商品属性文本->text.substr(1)),
                      std::stoi(cheaper->m_商品属性文本->text.substr(1)))
                << it->m_商品名称 << " shows " << it->m_商品属性文本->text;
        }
        cheaper = it;
    }
    EXPECT_EQ(byNumber.at(0)->m_价格, 0) << "the starting ball is free";
}

TEST_F(ShopContent, TheSceneBallWearsSkinZeroAndTheShopSaysSo) {
    const 商品& first = *g->m_全部商品列表[0];
    const auto& look = *g->m_当前小球模型->getComponent<MeshRenderer>();
    EXPECT_EQ(look.mesh, skin(first).mesh);
    EXPECT_EQ(look.material, skin(first).material);
    EXPECT_EQ(g->m_当前小球控制->m_小球弹跳声音->clip, g->m_小球音效列表[0]);
    EXPECT_TRUE(inUseShown(first));
}

// Every card tells the player what they have: the worn skin lit and "in use", owned ones in full
// colour, the rest dimmed behind their price, which turns red on a grey button while the coins
// fall short; buying flashes the card gold to the sound of coins.
TEST_F(ShopContent, CardsShowWornOwnedForSaleAndTooDear) {
    商品& worn = *g->m_全部商品列表[0];
    商品& bought = *g->m_全部商品列表[1];
    商品& cheap = *g->m_全部商品列表[2];
    商品& dear = *g->m_全部商品列表[18];
    g->m_金币 = bought.m_价格 + cheap.m_价格;
    bought.m_购买按钮->click();
    step(60);  // past the flash
    ASSERT_TRUE(bought.m_已购买);

    const Color wornCard = cardColour(worn), ownedCard = cardColour(bought), saleCard = cardColour(cheap);
    EXPECT_NE(wornCard, ownedCard);
    EXPECT_NE(ownedCard, saleCard);
    EXPECT_EQ(saleCard, cardColour(dear));
    EXPECT_TRUE(inUseShown(worn));
    EXPECT_FALSE(inUseShown(bought));
    EXPECT_EQ(bought.m_商品图标图片框->color, bought.m_颜色覆盖) << "owned: the icon in full colour";
    EXPECT_NE(cheap.m_商品图标图片框->color, cheap.m_颜色覆盖) << "for sale: the icon dimmed";

    const Color affordable = cheap.m_商品价格文本->color, tooDear = dear.m_商品价格文本->color;
    EXPECT_NE(affordable, tooDear);
    EXPECT_GT(tooDear.r, tooDear.g + 0.5f) << "a price the coins cannot pay is red";
    EXPECT_NE(cheap.m_购买按钮->object().getComponent<Image>()->color,
              dear.m_购买按钮->object().getComponent<Image>()->color);
    g->m_金币 = dear.m_价格;  // a gift or a gem can make it affordable; the card follows
    step();
    EXPECT_EQ(dear.m_商品价格文本->color, affordable);

    bought.m_选择按钮->click();
    step();
    EXPECT_TRUE(inUseShown(bought));
    EXPECT_FALSE(inUseShown(worn));
    EXPECT_EQ(cardColour(bought), wornCard);
    EXPECT_EQ(cardColour(worn), ownedCard);
}

TEST_F(ShopContent, ABuyFlashesTheCardAndSoundsOnceAndARefusedOneDoesNeither) {
    商品& item = *g->m_全部商品列表[3];
    const Color before = cardColour(item);
    const int sounds = coinSounds();
    g->m_金币 = item.m_价格 - 1;
    item.m_购买按钮->click();
    step();
    EXPECT_EQ(coinSounds(), sounds);
    EXPECT_EQ(cardColour(item), before);

    g->m_金币 = item.m_价格;
    item.m_购买按钮->click();
    step();
    EXPECT_EQ(coinSounds(), sounds + 1);
    const Color flash = cardColour(item);
    EXPECT_GT(flash.r + flash.g, before.r + before.g + 0.5f) << "the card lights up gold";
    step(60);
    EXPECT_EQ(coinSounds(), sounds + 1);
    EXPECT_NE(cardColour(item), flash) << "the flash fades";
}

// Skins bought in an earlier launch are shown owned from the first look, without a buy's flash.
class ShopAfterEarlierLaunch : public MainSceneFixture {};

TEST_F(ShopAfterEarlierLaunch, SkinsOwnedBeforeShowOwnedWithoutAFlashOrASound) {
    store().setInt("商品状态3", 1);
    loadMainScene();
    g->m_控制面板切换管理->切换到指定面板(2);
    step();
    const 商品& owned = *g->m_全部商品列表[3];
    const 商品& forSale = *g->m_全部商品列表[4];
    ASSERT_TRUE(owned.m_已购买);
    EXPECT_EQ(world->find("商店面板")->getComponent<AudioSource>()->playCount(), 0);
    const Color card = owned.object().getComponent<Image>()->color;
    step(60);
    EXPECT_EQ(owned.object().getComponent<Image>()->color, card) << "no flash fading out";
    EXPECT_NE(card, forSale.object().getComponent<Image>()->color);
}

// The icons are pictures of the skins' own meshes, painted a few frames after the shop opens.
TEST_F(ShopContent, IconsArePicturesOfEachSkin) {
    std::set<std::vector<uint8_t>> pictures;
    for (const auto& it : g->m_全部商品列表) {
        const Sprite& icon = *it->m_商品图标;
        ASSERT_GT(icon.width, 0) << it->m_商品名称 << " is still unpainted";
        ASSERT_EQ(icon.pixels.size(), size_t(icon.width * icon.height * 4));
        EXPECT_EQ(it->m_商品图标图片框->sprite.get(), &icon);
        size_t covered = 0;
        for (size_t i = 3; i < icon.pixels.size(); i += 4) covered += icon.pixels[i] > 0;
        const size_t area = size_t(icon.width * icon.height);
        EXPECT_GT(covered, area / 5) << it->m_商品名称;
        EXPECT_LT(covered, area) << it->m_商品名称 << ": the corners stay clear";
        EXPECT_TRUE(pictures.insert(icon.pixels).second) << it->m_商品名称;
    }
}

// Round skins shade smooth: a point of the surface has one normal, however many triangles meet
// there (seams and poles included), pointing away from the centre; and every skin fits the ball.
TEST(SkinMeshes, RoundSkinsHaveOneOutwardNormalAtEveryPoint) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> (*make)();
    };
    for (auto c : {Case{"red ball", skin_meshes::redBall}, Case{"football", skin_meshes::football},
                   Case{"watermelon", skin_meshes::watermelon}, Case{"egg", skin_meshes::egg},
                   Case{"pebble", skin_meshes::pebble}, Case{"volleyball", skin_meshes::volleyball},
                   Case{"bowling", skin_meshes::bowling}}) {
        const Mesh& m = *c.make();
        ASSERT_EQ(m.normals.size(), m.positions.size()) << c.name;
        std::map<std::tuple<float, float, float>, Vec3> seen;
        for (size_t i = 0; i < m.positions.size(); ++i) {
            const Vec3 p = m.positions[i], n = m.normals[i];
            ASSERT_NEAR(glm::length(n), 1, 1e-4f) << c.name;
            EXPECT_GT(glm::dot(n, glm::normalize(p)), 0.5f) << c.name << " vertex " << i;
            const auto [at, fresh] = seen.emplace(std::make_tuple(p.x, p.y, p.z), n);
            if (!fresh) {
                EXPECT_GT(glm::dot(at->second, n), 0.9999f) << c.name << ": a crease at vertex " << i;
            }
        }
    }
}

TEST(SkinMeshes, EverySkinFitsTheBallsCollider) {
    for (auto make :
         {skin_meshes::yoyo, skin_meshes::watermelon, skin_meshes::tableTennis, skin_meshes::waterball,
          skin_meshes::egg, skin_meshes::redBall, skin_meshes::basketball, skin_meshes::football,
          skin_meshes::bowling, skin_meshes::volleyball, skin_meshes::shuttlecock, skin_meshes::pumpkin,
          skin_meshes::baozi, skin_meshes::cheese, skin_meshes::cup, skin_meshes::jelly, skin_meshes::apple,
          skin_meshes::gridBall, skin_meshes::pebble}) {
        const Mesh& m = *make();
        float far = 0;
        for (const Vec3& p : m.positions) far = std::max(far, glm::length(p));
        EXPECT_GT(far, skin_meshes::kRadius * 0.8f) << m.name << " looks smaller than the ball";
        EXPECT_LT(far, skin_meshes::kRadius * 1.45f) << m.name << " sticks far out of the ball";
        for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size()) << m.name;
    }
}

namespace {
// How many times the surface winds around p: 1 inside a closed solid whose triangles wind
// clockwise seen from outside, 0 outside it, 2 where two such parts overlap. An open surface or a
// part turned inside out leaves fractions or negative counts (the sum of the triangles' signed
// solid angles over 4 pi).
[[nodiscard]] double windingAround(const Mesh& m, const Vec3& p) {
    double total = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::dvec3 a = glm::dvec3(m.positions[m.indices[i]] - p),
                         b = glm::dvec3(m.positions[m.indices[i + 1]] - p),
                         c = glm::dvec3(m.positions[m.indices[i + 2]] - p);
        const double la = glm::length(a), lb = glm::length(b), lc = glm::length(c);
        const double across = glm::dot(a, glm::cross(b, c));
        const double along = la * lb * lc + glm::dot(a, b) * lc + glm::dot(a, c) * lb + glm::dot(b, c) * la;
        total += 2 * std::atan2(across, along);
    }
    return total / (4 * 3.14159265358979);
}
}  // namespace

// The renderer draws a closed skin's outward faces only, so every skin must be a solid seen from
// outside: at every point of a grid through its bounds it winds a whole number of times, never
// negatively, and it has an inside.
TEST(SkinMeshes, EverySkinIsAClosedSolidFacingOutwards) {
    for (auto make :
         {skin_meshes::yoyo, skin_meshes::watermelon, skin_meshes::tableTennis, skin_meshes::waterball,
          skin_meshes::egg, skin_meshes::redBall, skin_meshes::basketball, skin_meshes::football,
          skin_meshes::bowling, skin_meshes::volleyball, skin_meshes::shuttlecock, skin_meshes::pumpkin,
          skin_meshes::baozi, skin_meshes::cheese, skin_meshes::cup, skin_meshes::jelly, skin_meshes::apple,
          skin_meshes::gridBall, skin_meshes::pebble}) {
        const Mesh& m = *make();
        EXPECT_TRUE(m.closed) << m.name << ": drawn without its inner faces";
        Vec3 lo(1e9f), hi(-1e9f);
        for (const Vec3& p : m.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        constexpr int kSteps = 7;  // grid points a side, off the bounds' faces
        double most = 0;
        for (int i = 0; i < kSteps * kSteps * kSteps; ++i) {
            const Vec3 t((float(i % kSteps) + 0.5f) / kSteps, (float(i / kSteps % kSteps) + 0.5f) / kSteps,
                         (float(i / (kSteps * kSteps)) + 0.5f) / kSteps);
            const Vec3 p = glm::mix(lo, hi, t) + Vec3(1.3e-3f, 0.7e-3f, 0.9e-3f);
            const double w = windingAround(m, p);
            most = std::max(most, w);
            ASSERT_NEAR(w, std::round(w), 0.02)
                << m.name << ": a hole or a loose edge seen from " << p.x << ", " << p.y << ", " << p.z;
            ASSERT_GE(std::round(w), 0) << m.name << ": a part turned inside out";
        }
        EXPECT_GE(std::round(most), 1) << m.name << " has no inside";
    }
}

namespace {
[[nodiscard]] bool overlaps(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f &&
           b.min.y < a.max.y - 0.5f;
}
[[nodiscard]] bool inside(const UiRect& inner, const UiRect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.max.x <= outer.max.x + 0.5f &&
           inner.min.y >= outer.min.y - 0.5f && inner.max.y <= outer.max.y + 0.5f;
}
[[nodiscard]] const 商品* cardOf(const SceneObject* o) {
    for (; o; o = o->parent())
        if (const auto* item = o->getComponent<商品>()) return item;
    return nullptr;
}
// Contrast of two colours as screen-reading guidelines measure it: 4.5 reads as body text.
[[nodiscard]] float contrast(const Color& a, const Color& b) {
    const auto lum = [](const Color& c) {
        const auto lin = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    const float x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}
}  // namespace

// At every screen size and on every page, each card shown sits inside the control panel below its
// tabs, clear of the other cards, of the page controls and of the energy dial, with its own parts
// inside it and texts tall enough to read; across the pages every skin shows exactly once.
TEST_F(ShopContent, EveryCardFitsThePanelOnEveryPageAtEveryScreenSize) {
    auto& display = *world->find("商店面板")->getComponent<商店外观>();
    ASSERT_EQ(display.页数(), 2);
    for (const Vec2 screen : {Vec2{540, 960}, Vec2{720, 1280}, Vec2{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        const float scale = std::min(screen.x / 1080.0f, screen.y / 1920.0f);
        std::set<int> seen;
        for (int page = 0; page < display.页数(); ++page) {
            display.显示页(page);
            step();
            const auto placed = UiLayout::visible(*world, screen);
            const UiPlaced* panel = UiLayout::find(placed, 界面组::控制面板);
            const UiPlaced* tab = UiLayout::find(placed, 场景物体::商店标签);
            ASSERT_TRUE(panel && tab);
            std::vector<const UiPlaced*> cards, controls;
            for (const UiPlaced& p : placed) {
                if (p.object->getComponent<商品>()) cards.push_back(&p);
                const std::string& name = p.object->name();
                if (name == "商店上一页按钮" || name == "商店下一页按钮" || name == "商店页码")
                    controls.push_back(&p);
            }
            ASSERT_EQ(controls.size(), 3u) << "page " << page + 1;
            for (const UiPlaced* c : cards) {
                const int n = c->object->getComponent<商品>()->m_商品编号;
                EXPECT_TRUE(seen.insert(n).second) << "card " << n << " on two pages";
                EXPECT_TRUE(inside(c->rect, panel->rect)) << "card " << n << " leaves the panel";
                EXPECT_LE(c->rect.max.y, tab->rect.min.y + 0.5f) << "card " << n << " under the tabs";
                for (const UiPlaced* other : cards) {
                    if (other != c) {
                        EXPECT_FALSE(overlaps(c->rect, other->rect)) << "card " << n;
                    }
                }
                for (const UiPlaced* control : controls)
                    EXPECT_FALSE(overlaps(c->rect, control->rect))
                        << "card " << n << ", " << control->object->name();
            }
            for (const UiPlaced& p : placed) {
                const 商品* owner = cardOf(p.object);
                if (!owner || &owner->object() == p.object) continue;
                const auto* cardRect = UiLayout::find(placed, owner->object().name());
                ASSERT_NE(cardRect, nullptr);
                EXPECT_TRUE(inside(p.rect, cardRect->rect))
                    << p.object->name() << " of card " << owner->m_商品编号;
                if (const Text* t = p.object->getComponent<Text>()) {
                    EXPECT_GE(t->fontSize * scale, 13.0f) << p.object->name() << " too small to read";
                }
            }
            for (const UiPlaced* control : controls) EXPECT_TRUE(inside(control->rect, panel->rect));
            if (const UiPlaced* dial = UiLayout::find(placed, "能量环底")) {
                EXPECT_FALSE(overlaps(dial->rect, panel->rect)) << "the energy dial covers the panel";
            }
        }
        EXPECT_EQ(seen.size(), 19u);
    }
}

// The page buttons step through the pages and wrap round; the number between them follows.
TEST_F(ShopContent, PageButtonsTurnThePagesAndWrapRound) {
    const auto& items = g->m_全部商品列表;
    const auto shown = [&](size_t i) { return items[i]->object().activeInHierarchy(); };
    EXPECT_TRUE(shown(0) && shown(11) && !shown(12));
    named<Button>("商店下一页按钮").click();
    EXPECT_TRUE(!shown(0) && !shown(11) && shown(12) && shown(18));
    EXPECT_EQ(named<Text>("商店页码").text, "2 / 2");
    named<Button>("商店下一页按钮").click();
    EXPECT_TRUE(shown(0) && !shown(12)) << "past the last page comes the first";
    named<Button>("商店上一页按钮").click();
    EXPECT_TRUE(shown(18) && !shown(0)) << "before the first page comes the last";
}

// "In use" and "use" read clearly on their buttons: dark on a gold badge, white on dark green.
TEST_F(ShopContent, UseAndInUseLabelsAreLegible) {
    商品& worn = *g->m_全部商品列表[0];
    商品& owned = *g->m_全部商品列表[1];
    g->m_金币 = owned.m_价格;
    owned.m_购买按钮->click();
    step(60);
    const auto face = [](const 商品& i) { return i.m_选择按钮->object().getComponent<Image>()->color; };
    const auto label = [](const 商品& i, const char* name) {
        return i.m_选择按钮->object().findChild(name)->getComponent<Text>()->color;
    };
    EXPECT_GE(contrast(label(worn, 商店外观::kInUseLabel), face(worn)), 4.5f);
    EXPECT_GE(contrast(label(owned, 商店外观::kUseLabel), face(owned)), 4.5f);
    EXPECT_NE(face(worn), face(owned)) << "the skin in use stands out from one merely owned";
}
