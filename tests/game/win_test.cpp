// Winning a level on the real main scene: the ball reaching the top of its tower wins the run once,
// opens the next level without ever closing one, and the win panel's controls go on from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "ball/ball.h"
#include "content/level_table.h"
#include "game/keys.h"
#include "game/scene_names.h"
#include "platform/core/scene_object.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/analytics_outbox.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "support/main_scene_fixture.h"
#include "tower/difficulty.h"
#include "tower/plate.h"

namespace {
class Win : public MainSceneFixture {
protected:
    Win() { loadMainScene(); }

    // Starts a run of level (0-based) with "最高通关关卡" stored as given, or absent.
    void start(int level, std::optional<int> cleared) {
        store().setInt(存档键::当前关卡, level);
        if (cleared) store().setInt(存档键::最高通关关卡, *cleared);
        g->重新游戏();
        step();
    }
    // Puts the ball just above the top layer's gap, where the score reads the tower's height.
    void ballToTheTop() {
        Transform& t = g->m_当前小球控制->transform();
        const Vec3 p = t.position();
        t.setPosition(Vec3(p.x, g->m_层偏移 + 0.5f, p.z));
        g->m_当前小球控制->object().getComponent<Rigidbody>()->setVelocity(Vec3(0, 0, 0));
        step();
    }
    [[nodiscard]] int wins() const {
        int n = 0;
        for (const auto& r : world->service<AnalyticsOutbox>()->records())
            if (r.event == "成功过关" && r.client == "attribution") ++n;  // each client keeps its own
        return n;
    }
    // The ball touches the first trap segment of the tower still standing.
    void touchATrap() {
        for (const auto& p : g->m_生成层板列表)
            for (SceneObject* s : p->object().children())
                if (s->compareTag(场景标签::层板陷阱)) {
                    Contact c;
                    c.other = *s;
                    c.otherTag = s->tag();
                    c.otherParent = p->object();
                    g->m_当前小球控制->onContact(c);
                    return;
                }
        FAIL() << "no trap on the tower";
    }
};

struct Case {
    int level;                   // 0-based: 0 is the 40-layer level, 10 the first of 100 layers
    std::optional<int> cleared;  // stored "最高通关关卡" before the run
    int opened;                  // stored after the win
};
constexpr Case kCases[] = {
    {0, std::nullopt, 1}, {0, 0, 1}, {0, 6, 6}, {10, std::nullopt, 11}, {10, 3, 11}, {10, 40, 40},
};

std::string name(const Case& c) {
    return "level " + std::to_string(c.level) + ", stored " +
           (c.cleared ? std::to_string(*c.cleared) : "none");
}
}  // namespace

TEST_F(Win, ReachingTheTopWinsOnceAndNeverLowersTheClearedLevel) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(name(c));
        world->setStore(std::make_unique<MemoryStore>());
        const int before = wins();
        start(c.level, c.cleared);
        const int layers = g->m_当前难度配置->总数();
        EXPECT_EQ(layers, level_table::关卡表()[size_t(c.level)].总数());
        ASSERT_FALSE(g->暂停);

        ballToTheTop();
        EXPECT_EQ(g->m_当前得分, layers);
        EXPECT_TRUE(g->暂停);
        EXPECT_TRUE(g->m_过关界面->isShown());
        EXPECT_FALSE(g->m_失败界面->isShown());
        EXPECT_EQ(g->m_过关界面标题->text, g->动态文本("成功过关"));
        EXPECT_FALSE(g->m_过关界面标题->text.empty());
        EXPECT_NE(g->m_过关界面得分->text.find(std::to_string(layers)), std::string::npos);
        EXPECT_EQ(store().getInt(存档键::最高通关关卡), c.opened);

        g->继续游戏();  // play goes on with the ball still at the top: no second win
        ballToTheTop();
        EXPECT_EQ(wins() - before, 1);
        EXPECT_EQ(store().getInt(存档键::最高通关关卡), c.opened);
    }
}

// One layer short of the top is no win: the ball resting there reads the tower's height less one,
// and the run goes on until it climbs that last layer.
TEST_F(Win, OneLayerBelowTheTopIsNoWin) {
    for (const int level : {0, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        world->setStore(std::make_unique<MemoryStore>());
        const int before = wins();
        start(level, std::nullopt);
        const int layers = g->m_当前难度配置->总数();
        Transform& t = g->m_当前小球控制->transform();
        t.setPosition(Vec3(t.position().x, g->m_层偏移 - 0.5f * g->m_层高, t.position().z));
        g->m_当前小球控制->object().getComponent<Rigidbody>()->setVelocity(Vec3(0, 0, 0));
        step();
        ASSERT_EQ(g->m_当前得分, layers - 1);
        EXPECT_FALSE(g->暂停) << "the run goes on";
        EXPECT_FALSE(g->m_本次已过关);
        EXPECT_FALSE(g->m_过关界面->isShown());
        EXPECT_EQ(wins(), before);
        EXPECT_FALSE(store().hasInt(存档键::最高通关关卡));

        ballToTheTop();
        EXPECT_TRUE(g->m_本次已过关) << "the last layer wins";
        EXPECT_EQ(wins(), before + 1);
        g->过关重玩();  // closes the win panel for the next case
    }
}

TEST_F(Win, FailingNeverWritesTheClearedLevel) {
    for (std::optional<int> cleared : {std::optional<int>{}, std::optional<int>{3}}) {
        world->setStore(std::make_unique<MemoryStore>());
        start(5, cleared);
        touchATrap();
        ASSERT_TRUE(g->m_失败界面->isShown());
        EXPECT_FALSE(g->m_过关界面->isShown());
        EXPECT_EQ(store().hasInt(存档键::最高通关关卡), cleared.has_value());
        EXPECT_EQ(store().getInt(存档键::最高通关关卡), cleared.value_or(0));
        EXPECT_EQ(wins(), 0);
    }
}

// After a win the panel's next-level control builds the level after it; from there the level
// choice reaches exactly one level further than before, unless a higher level was cleared earlier.
TEST_F(Win, NextLevelReachesExactlyOneLevelMore) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(name(c));
        world->setStore(std::make_unique<MemoryStore>());
        start(c.level, c.cleared);
        ballToTheTop();
        ASSERT_TRUE(g->m_本次已过关);

        g->过关下一关();
        step();  // the new tower's plates register
        EXPECT_FALSE(g->暂停);
        EXPECT_FALSE(g->m_过关界面->isShown());
        EXPECT_FALSE(g->m_本次已过关);
        EXPECT_EQ(g->m_当前关卡, c.level + 1);
        EXPECT_EQ(g->m_当前难度配置, g->关卡配置(c.level + 1));
        EXPECT_EQ(int(g->m_生成层板列表.size()), g->m_当前难度配置->总数() + 3);

        g->下一关();
        EXPECT_EQ(g->m_当前关卡, std::min(c.level + 2, c.opened));
    }
}

TEST_F(Win, ReplayAndMenuControls) {
    start(0, std::nullopt);
    ballToTheTop();
    named<Button>("过关重玩按钮").click();
    EXPECT_FALSE(g->暂停);
    EXPECT_EQ(g->m_当前关卡, 0) << "the same level again";
    EXPECT_EQ(g->m_当前得分, 0);

    ballToTheTop();
    named<Button>(场景物体::过关菜单按钮).click();
    step(20);
    EXPECT_TRUE(g->暂停) << "the menu waits, paused";
    EXPECT_FALSE(g->m_过关界面->isVisible());
    EXPECT_TRUE(g->m_广告界面->activeSelf()) << "behind the overlay with its play control";
    EXPECT_TRUE(g->m_控制面板->isVisible());
}
