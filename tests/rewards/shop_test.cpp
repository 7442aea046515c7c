// The shop: items fill their texts and show the control that fits their ownership on their first
// frame; buying spends coins once and keeps the ownership; choosing a skin re-skins the ball and
// sets the energy multipliers. The last group plays the main scene's own shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "launch/analytics_setup.h"
#include "content/scene_parts.h"
#include "game/run_fixture.h"
#include "support/recording_store.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/analytics_outbox.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "rewards/shop_item.h"

namespace {
// A stocked item as the scene would set it.
struct Stock {
    // Used twice: it ends the item's stored key, so 1 gives "商品状态1", and it is the index of the
    // item's skin in the model and sound lists. The fixture builds two skins, so choosing works
    // there for numbers 0 and 1.
    int number;
    const char* name;
    int price;
    // Multipliers handed to the main logic when the skin is chosen. The cap also feeds the
    // attribute text, as ten times its value rounded up.
    float refill, cap;
};

// The run scene plus two ball skins, a ball light and shop items built from a table.
class ShopFixture : public RunFixture {
protected:
    // The default item has number 1, so it points at the second skin, whose scale differs from the
    // first. A switch to it is therefore visible in the ball's size.
    explicit ShopFixture(const std::vector<Stock>& stock = {{1, "西瓜", 30, 1.5f, 1.25f}}) {
        // Holds back waking until the skins, lists and item fields are in place; the objects built
        // here wake together at the resume below.
        world->suspendActivation();
        auto& look = g->m_当前小球模型->addComponent<MeshRenderer>();
        look.mesh = std::make_shared<Mesh>();
        look.material = std::make_shared<Material>("场景球");
        light = &child<Light>("球光源");
        // Starts dark so that a test finding it lit knows the skin switch turned it on.
        light->enabled = false;
        g->m_球光源 = *light;
        SceneObject& templates = world->createObject("模板");
        // Hidden before the skins are added beneath it: they serve as sources of mesh, material
        // and scale and are not meant to be drawn themselves.
        templates.setActive(false);
        // The second scale differs on each axis, so a mix-up of axes in the ball or in its text
        // would show.
        for (const Vec3 scale : {Vec3(1, 1, 1), Vec3(1.15f, 0.5f, 2.0f)}) skin(templates, scale);
        for (const Stock& s : stock) items.push_back(&item(s));
        world->resumeActivation();
    }

    商品& item(const Stock& s) {
        SceneObject& o = world->createObject(std::string("商品") + s.name);
        auto& it = o.addComponent<商品>();
        it.m_商品编号 = s.number;
        it.m_商品名称 = s.name;
        it.m_价格 = s.price;
        it.m_能量恢复倍增 = s.refill;
        it.m_能量上限倍增 = s.cap;
        it.m_颜色覆盖 = {0.2f, 0.4f, 0.6f, 1};
        it.m_商品图标 = std::make_shared<Sprite>(s.name, Sprite::Shape::Circle);
        it.m_购买按钮 = child<Button>("购买", &o);
        it.m_选择按钮 = child<Toggle>("选择", &o);
        it.m_选择按钮->object().setActive(false);  // as a designer leaves it; the first frame decides
        it.m_商品名称文本 = child<Text>("名称", &o);
        it.m_商品价格文本 = child<Text>("价格", &o);
        it.m_商品属性文本 = child<Text>("属性", &o);
        // Stands in until the first frame writes the translated attribute. An item whose name is
        // not in the language table keeps this text, which the first-frame test relies on.
        it.m_商品属性文本->text = "场景属性";
        it.m_商品图标图片框 = child<Image>("图标", &o);
        return it;
    }

    void skin(SceneObject& templates, Vec3 scale) {
        // Taken before the lists grow, so the number in the object and material names equals the
        // skin's index.
        const int n = int(g->m_小球模型列表.size());
        SceneObject& t = world->createObject("皮肤" + std::to_string(n), &templates);
        t.transform().setLocalScale(scale);
        auto& r = t.addComponent<MeshRenderer>();
        r.mesh = std::make_shared<Mesh>();
        r.material = std::make_shared<Material>("皮肤" + std::to_string(n));
        g->m_小球模型列表.emplace_back(&t);
        // Pushed together with the model to keep both lists the same length; a skin is looked up
        // in them by one shared index.
        g->m_小球音效列表.push_back(std::make_shared<AudioClip>());
    }

    [[nodiscard]] bool buyShown(const 商品& it) const { return it.m_购买按钮->object().activeSelf(); }
    [[nodiscard]] bool selectShown(const 商品& it) const { return it.m_选择按钮->object().activeSelf(); }
    [[nodiscard]] MeshRenderer& ballLook() const { return *g->m_当前小球模型->getComponent<MeshRenderer>(); }

    std::vector<商品*> items;
    Light* light = nullptr;

private:
    template <class T>
    T& child(const std::string& name, SceneObject* parent = nullptr) {
        return world->createObject(name, parent).addComponent<T>();
    }
};

// Compares axis by axis with a tolerance of a few float steps, since the expected scales come from
// divisions that need not be exact.
void expectVec(const Vec3& a, const Vec3& b, const std::string& what) {
    EXPECT_FLOAT_EQ(a.x, b.x) << what;
    EXPECT_FLOAT_EQ(a.y, b.y) << what;
    EXPECT_FLOAT_EQ(a.z, b.z) << what;
}
}  // namespace

// --- first frame -------------------------------------------------------------------------------

class ShopFirstFrame : public ShopFixture {
protected:
    // The stock order is the order of the expected cases below, which are matched by index. Number
    // 0 has no stored state in the test and still has to come out as owned.
    ShopFirstFrame()
        : ShopFixture({{1, "西瓜", 30, 1, 1.0f},
                       {2, "羽毛球", 45, 1, 0.6f},
                       {3, "鸡蛋", 7, 1, 1.25f},
                       {0, "金球", 0, 1, 1.25f}}) {}
};

TEST_F(ShopFirstFrame, ItemsShowTranslatedNamesAttributesPricesAndOwnership) {
    // Stored before the first frame, because that is when an item reads its ownership.
    store().setInt("商品状态1", 1);
    store().setInt("商品状态2", 2);  // only 1 means owned
    step();
    struct Case {
        const char *name, *attribute, *price;
        bool owned;
    };
    const Case cases[] = {{"Watermelon", "+10 Power", "30", true},
                          {"Badminton", "+6 Power", "45", false},  // 0.6 x 10 in single precision is 6
                          {"Egg", "+13 Power", "7", false},        // 12.5 rounds up
                          {"金球", "场景属性", "0", true}};        // not a table key: shown as is
    // Items enter this list on their first frame, in the order they were created, so index i means
    // the same item in both lists.
    ASSERT_EQ(g->m_全部商品列表.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const 商品& it = *items[i];
        const Case& c = cases[i];
        EXPECT_EQ(g->m_全部商品列表[i].get(), &it);
        EXPECT_EQ(it.m_商品名称文本->text, c.name);
        EXPECT_EQ(it.m_商品属性文本->text, c.attribute) << c.name;
        EXPECT_EQ(it.m_商品价格文本->text, c.price);
        EXPECT_EQ(it.m_已购买, c.owned) << c.name;
        EXPECT_EQ(selectShown(it), c.owned) << c.name;
        EXPECT_EQ(buyShown(it), !c.owned) << c.name;
        EXPECT_EQ(it.m_商品图标图片框->sprite, it.m_商品图标);
        EXPECT_EQ(it.m_商品图标图片框->color, (Color{0.2f, 0.4f, 0.6f, 1}));
    }
}

TEST(ShopAttribute, IsTheCeilingOfTenTimesTheCapMultiplier) {
    // The product has to stay in single precision: 0.6f is slightly above 0.6, and ten times it
    // rounds to exactly 6 as a float. In double it would be about 6.0000002, and the ceiling would
    // give 7. The 0.61 case shows that a real excess does round up: 6.1 becomes 7.
    const std::map<float, std::string> cases{{1.0f, "+10 Power"},
                                             {0.6f, "+6 Power"},
                                             {1.25f, "+13 Power"},
                                             {0.61f, "+7 Power"},
                                             {0.0f, "+0 Power"}};
    for (const auto& [cap, text] : cases) EXPECT_EQ(商品::属性文本(cap), text) << cap;
}

// --- buying --------------------------------------------------------------------------------------

class ShopBuying : public ShopFixture {};

TEST_F(ShopBuying, SpendsCoinsOnceWhenTheBalanceCoversThePrice) {
    struct Case {
        int coins;
        bool ownedBefore, bought;
        int after;
    };
    step();
    // Raised before use, so the cases get keys 11 to 14. Fresh keys keep a purchase in one case
    // from making the next item owned, and stay clear of the fixture's item 1.
    int number = 10;
    // At a price of 30, a balance of 30 is enough and leaves 0, while 29 is refused. The last case
    // could pay but already owns the item, so its 100 coins stay.
    for (auto c : {Case{100, false, true, 70}, Case{30, false, true, 0}, Case{29, false, false, 29},
                   Case{100, true, false, 100}}) {
        const std::string key = "商品状态" + std::to_string(++number);
        if (c.ownedBefore) store().setInt(key, 1);
        商品& it = item({number, "西瓜", 30, 1, 1});
        step();  // the new item's first frame
        g->m_金币 = c.coins;
        // Memory and store start equal, so a refused purchase that writes nothing still passes the
        // check on the stored balance.
        store().setInt("当前金币", c.coins);
        store().setInt("新手", 1);
        // Emptied here so that the first event looked at below belongs to this purchase.
        analytics->events.clear();
        it.购买按钮_OnClick();
        const std::string why = "coins " + std::to_string(c.coins) + (c.ownedBefore ? ", owned" : "");
        EXPECT_EQ(g->m_金币, c.after) << why;
        EXPECT_EQ(store().getInt("当前金币"), c.after) << why;
        EXPECT_EQ(store().getInt("新手"), c.bought ? 2 : 1) << why;
        EXPECT_EQ(store().getInt(key), c.bought || c.ownedBefore ? 1 : 0) << why;
        EXPECT_EQ(it.m_已购买, c.bought || c.ownedBefore) << why;
        EXPECT_EQ(selectShown(it), c.bought || c.ownedBefore) << why;
        EXPECT_EQ(buyShown(it), !(c.bought || c.ownedBefore)) << why;
        ASSERT_EQ(eventCount("购买小球"), c.bought ? 1 : 0) << why;
        // A refusal sends no event, so reading the first one below would run off an empty list.
        if (!c.bought) continue;
        EXPECT_EQ(g->m_金币文本->text, std::to_string(c.after));
        EXPECT_EQ(analytics->events[0].values, (std::map<std::string, std::string>{{"小球编号", "西瓜"}}))
            << "the name, not the number";
    }
}

TEST_F(ShopBuying, TheBuyButtonBuysAndASecondBuyChangesNothing) {
    step();
    商品& it = *items[0];
    g->m_金币 = 100;
    it.m_购买按钮->click();
    ASSERT_TRUE(it.m_已购买);
    EXPECT_EQ(g->m_金币, 70);
    // Goes past the button, which is hidden once the item is owned, to show that the purchase
    // itself refuses an owned item: 70 coins would cover the price of 30 again.
    g->购买(it);
    EXPECT_EQ(g->m_金币, 70);
    EXPECT_EQ(store().getInt("当前金币"), 70);
    EXPECT_EQ(eventCount("购买小球"), 1);
}

// --- switching skins ---------------------------------------------------------------------------

class ShopSwitching : public ShopFixture {};

TEST_F(ShopSwitching, TheSelectToggleReskinsTheBallAndSetsTheMultipliers) {
    step();
    商品& it = *items[0];
    // Exactly the price; buying is what brings up the select toggle.
    g->m_金币 = 30;
    it.购买按钮_OnClick();
    // Drops the purchase event, leaving the switch as the sole event counted below.
    analytics->events.clear();
    it.m_选择按钮->click();
    SceneObject& skin = *g->m_小球模型列表[1];
    EXPECT_EQ(ballLook().mesh, skin.getComponent<MeshRenderer>()->mesh);
    EXPECT_EQ(ballLook().material, skin.getComponent<MeshRenderer>()->material);
    expectVec(ball->transform().localScale(), Vec3(1.15f, 0.5f, 2.0f), "ball scale");
    // The text's scale is 0.115 divided by the ball's on each axis, for example 0.115 / 0.5 =
    // 0.23. Multiplied by the ball's scale, it comes back to 0.115, so a squashed ball does not
    // distort the number.
    expectVec(g->m_能量文本框->transform().localScale(), Vec3(0.115f / 1.15f, 0.23f, 0.0575f), "text scale");
    EXPECT_EQ(ball->m_小球弹跳声音->clip, g->m_小球音效列表[1]);
    EXPECT_TRUE(light->enabled);
    EXPECT_FLOAT_EQ(g->m_能量恢复倍增, 1.5f);
    EXPECT_FLOAT_EQ(g->m_能量上限倍增, 1.25f);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "切换小球");
    // A switch reports the item's number, whereas a purchase reports its name under the same
    // parameter.
    EXPECT_EQ(analytics->events[0].values, (std::map<std::string, std::string>{{"小球编号", "1"}}));

    it.m_选择按钮->click();  // turning it off chooses it as well
    EXPECT_EQ(eventCount("切换小球"), 2);
    EXPECT_EQ(ballLook().material, skin.getComponent<MeshRenderer>()->material);
}

TEST_F(ShopSwitching, ASkinWithoutModelOrSoundIsLoggedAndChangesNothing) {
    step();
    const auto material = ballLook().material;
    // With two skins, 2 is the first index past the end and -1 lies below the start. The
    // multipliers of 9 would stand out if a rejected switch still applied them.
    for (const int bad : {2, -1}) {
        g->切换小球(bad, 9, 9);
        EXPECT_EQ(ballLook().material, material);
        // The value from before the call: the multipliers must stay untouched along with the look.
        EXPECT_FLOAT_EQ(g->m_能量上限倍增, 0.6f);
        EXPECT_EQ(eventCount("切换小球"), 0);
    }
    // Leaves index 1 valid for the models but not for the sounds, so both lists have to be checked
    // before anything changes.
    g->m_小球音效列表.pop_back();  // a model without its sound is as faulty
    g->切换小球(1, 9, 9);
    EXPECT_EQ(ballLook().material, material);
    EXPECT_EQ(world->log().count("切换小球: no ball model or sound for skin 1"), 1);
}

// --- the main scene's shop ----------------------------------------------------------------------

class MainSceneShop : public WorldFixture {
protected:
    MainSceneShop() {
        // Analytics and the scene list are set up before the load, which looks the scene up by
        // name.
        installAnalytics(*world);
        registerScenes(*world);
        world->loadScene("main");
        step();
        g = 主逻辑::m_唯一实例.get();
        g->m_控制面板切换管理->切换到指定面板(2);  // the items wake when the shop page first shows
        step(20);
    }
    [[nodiscard]] std::vector<AnalyticsRecord> switches() const {
        std::vector<AnalyticsRecord> out;
        // Counts the records of one client, so a switch reported to several clients still counts
        // once.
        for (const auto& r : world->service<AnalyticsOutbox>()->records())
            if (r.event == "切换小球" && r.client == "attribution") out.push_back(r);
        return out;
    }
    主逻辑* g = nullptr;
};

TEST_F(MainSceneShop, EverySkinHasAModelASoundAndAnItemAndOnlySkinZeroIsOwned) {
    ASSERT_NE(g, nullptr);
    ASSERT_GE(g->m_全部商品列表.size(), 4u);
    EXPECT_EQ(g->m_小球模型列表.size(), g->m_全部商品列表.size());
    EXPECT_EQ(g->m_小球音效列表.size(), g->m_全部商品列表.size());
    for (const auto& it : g->m_全部商品列表) {
        EXPECT_EQ(it->m_已购买, it->m_商品编号 == 0) << it->m_商品名称;
        EXPECT_NE(it->m_商品名称文本->text, it->m_商品名称) << "every skin name is in the language table";
        // The cast turns a negative number into a huge one, so this single check covers both ends
        // of the range. It has to stop the test, because the next line indexes with the same
        // number.
        ASSERT_LT(size_t(it->m_商品编号), g->m_小球模型列表.size());
        EXPECT_NE(g->m_小球模型列表[size_t(it->m_商品编号)]->getComponent<MeshRenderer>(), nullptr);
    }
    const 商品& first = *g->m_全部商品列表[0];
    EXPECT_EQ(first.m_价格, 0);
    EXPECT_TRUE(first.m_选择按钮->isOn()) << "the scene's ball is skin 0";
    EXPECT_FLOAT_EQ(first.m_能量上限倍增, g->m_能量上限倍增);
    EXPECT_FLOAT_EQ(first.m_能量恢复倍增, g->m_能量恢复倍增);
}

TEST_F(MainSceneShop, ChoosingABoughtSkinLetsGoOfTheOldOneAndKeepsTheNewOne) {
    商品& first = *g->m_全部商品列表[0];
    商品& second = *g->m_全部商品列表[1];
    g->m_金币 = second.m_价格;
    second.m_购买按钮->click();
    ASSERT_TRUE(second.m_选择按钮->object().activeSelf());
    // Taken after the purchase, so the difference measures the select click alone.
    const size_t before = switches().size();
    second.m_选择按钮->click();
    // The click also turns the first item's toggle off. That change must not add a switch of its
    // own or put the old skin back.
    EXPECT_EQ(switches().size(), before + 1) << "one use click is one switch";
    EXPECT_FALSE(first.m_选择按钮->isOn());
    const auto* look = g->m_当前小球模型->getComponent<MeshRenderer>();
    const auto* skin = g->m_小球模型列表[size_t(second.m_商品编号)]->getComponent<MeshRenderer>();
    EXPECT_EQ(look->material, skin->material) << "the toggle turned on is applied last";
    ASSERT_FALSE(switches().empty());
    EXPECT_EQ(switches().back().parameters.at("小球编号"), std::to_string(second.m_商品编号));
    EXPECT_FLOAT_EQ(g->m_能量上限倍增, second.m_能量上限倍增);

    second.m_选择按钮->click();  // the chosen skin cannot be let go of by itself
    EXPECT_TRUE(second.m_选择按钮->isOn());
    EXPECT_EQ(switches().size(), before + 2) << "a click on the skin in use is one switch too";
    EXPECT_EQ(switches().back().parameters.at("小球编号"), std::to_string(second.m_商品编号));
    EXPECT_EQ(look->material, skin->material);
}

// A purchase is one landing of coins, ownership and the beginner flag: no crash can split them.
TEST_F(ShopBuying, APurchaseLandsCoinsOwnershipAndBeginnerFlagTogether) {
    auto recording = std::make_unique<RecordingStore>();
    // The reference is taken before ownership moves to the world; the store itself stays where it
    // is, so the test can go on reading it.
    RecordingStore& s = *recording;
    // Swapped in before the first frame, so the item reads its ownership from this store.
    world->setStore(std::move(recording));
    step();
    g->m_金币 = 100;
    // Forgets what the first frame wrote, so that what remains comes from the purchase.
    s.landings.clear();
    g->购买(*items[0]);
    ASSERT_EQ(s.landings.size(), 1u);
    // The three keys must arrive in the same landing; one landing with fewer keys would fail here
    // even though the count above is right.
    EXPECT_EQ(s.landings[0], (std::set<std::string>{"当前金币", "新手", "商品状态1"}));
    EXPECT_EQ(s.getInt("当前金币"), 70);
}
