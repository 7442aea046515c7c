// The controller's start-up: stored progress seeded and loaded, the screen asked for, the difficulty
// table filled, and the game left paused with the overlay shown.
#include <gtest/gtest.h>

#include "analytics/event_recorder.h"
#include "game/run_fixture.h"
#include "launch/analytics_setup.h"
#include "ball/ball.h"
#include "platform/physics/rigidbody.h"
#include "game/controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/store/memory_store.h"
#include "platform/ui/text.h"
#include "support/world_fixture.h"
#include "tower/difficulty.h"
#include "ui/tab_manager.h"

namespace {
// The smallest scene the start-up touches: the controller and the objects its hooks reach.
class Startup : public WorldFixture {
protected:
    // Builds the scene as a scene load would, with the store prepared by the test beforehand.
    主逻辑& launch(int sceneCoins = 50, int sceneHearts = 3) {
        installAnalytics(*world);
        // The builder lambda holds sceneCoins and sceneHearts by reference, which is sound because
        // loadScene below runs it before launch returns. Calling loadScene("t") again later would
        // read parameters that are gone.
        world->registerScene("t", [&](World& w) {
            auto& g = w.createObject("主逻辑").addComponent<主逻辑>();
            g.m_金币 = sceneCoins;
            g.m_红心 = sceneHearts;
            g.m_最高得分框 = &w.createObject("record").addComponent<Text>();
            g.m_金币文本 = &w.createObject("coins").addComponent<Text>();
            g.m_红心文本 = &w.createObject("hearts").addComponent<Text>();
            g.m_广告界面 = &w.createObject("overlay");
            // The overlay starts hidden, so finding it active after the first frame proves that
            // the start-up showed it.
            g.m_广告界面->setActive(false);
            SceneObject& ball = w.createObject("ball");
            ball.addComponent<Rigidbody>();
            g.m_当前小球控制 = &ball.addComponent<小球控制>();
            g.m_当前小球模型 = &w.createObject("model");
            g.m_当前事件记录管理器 = &w.createObject("events").addComponent<事件记录管理器>();
            g.m_控制面板切换管理 = &w.createObject("tabs").addComponent<分组切换管理器>();
            controller = &g;
        });
        // FirstLaunchSeedsTheStore reads the store right after launch, with no step, so the
        // seeding has to happen during this load. What belongs to the first frame needs a step()
        // after launch.
        world->loadScene("t");
        return *controller;
    }
    主逻辑* controller = nullptr;
};
}  // namespace

// The scene's 50 coins become both the stored balance and the controller's own, since the store
// holds nothing yet.
TEST_F(Startup, FirstLaunchSeedsTheStore) {
    主逻辑& g = launch(50);
    EXPECT_EQ(store().getInt("当前金币"), 50);
    EXPECT_EQ(g.m_金币, 50);
    EXPECT_EQ(store().getInt("首次运行"), 100);
    EXPECT_EQ(store().getInt("商品状态0"), 1);
    EXPECT_EQ(store().getInt("新手"), 1);
    EXPECT_EQ(g.m_最高得分, 0);
    EXPECT_EQ(g.m_最高得分框->text, "0");
    EXPECT_EQ(主逻辑::m_唯一实例.get(), &g);
    EXPECT_EQ(world->physics().gravity(), Vec3(0, -9, 0));
}

// The store is filled before launch because the load reads it. A stored balance of 0 has to beat
// the scene's 50: a check that took zero for "nothing stored" would hand the coins out again.
TEST_F(Startup, LaterLaunchTakesTheStoredBalanceEvenWhenZero) {
    store().setInt("首次运行", 100);
    store().setInt("当前金币", 0);
    store().setInt("最高得分", 37);
    store().setInt("商品状态0", 0);
    主逻辑& g = launch(50);
    EXPECT_EQ(g.m_金币, 0);
    EXPECT_EQ(g.m_最高得分, 37);
    EXPECT_EQ(g.m_最高得分框->text, "37");
    EXPECT_EQ(store().getInt("商品状态0"), 1) << "skin 0 is owned on every launch";
}

TEST_F(Startup, BeginnerFlagBecomesOneUnlessItIsTwo) {
    struct Case {
        int stored, after;
    };
    // Just 2 survives a launch. Values on either side of it, such as 3 and -1, are set to 1 like a
    // missing flag, so the test is for equality and not for a range.
    for (auto c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 1}, Case{-1, 1}}) {
        // A controller does not take the place of one already registered, so the instance is
        // cleared before each case builds its own.
        主逻辑::m_唯一实例.reset();
        world = std::make_unique<World>();
        world->setStore(std::make_unique<MemoryStore>());
        store().setInt("新手", c.stored);
        launch();
        EXPECT_EQ(store().getInt("新手"), c.after) << "stored " << c.stored;
    }
}

TEST_F(Startup, FirstFrameAsksForTheResolutionFromTheAspectRatio) {
    struct Case {
        // The wanted height is 1080 * h / w with the fraction dropped: 1170x2532 gives 2337.23 and
        // so 2337, while 750x1334 gives 1920.96 and stays at 1920.
        int w, h, wantH;
    };
    // Heights with fractions of .56, .64 and .96 are cut, not rounded.
    for (auto c : {Case{1080, 2340, 2340}, Case{720, 1280, 1920}, Case{1170, 2532, 2337},
                   Case{1125, 2436, 2338}, Case{1284, 2778, 2336}, Case{750, 1334, 1920}}) {
        主逻辑::m_唯一实例.reset();
        world = std::make_unique<World>();
        world->setStore(std::make_unique<MemoryStore>());
        // The size has to be in place before the first frame, which works out the resolution from
        // it.
        world->screen().setSize(c.w, c.h);
        launch();
        step();
        EXPECT_EQ(world->screen().resolutionWidth(), 1080);
        EXPECT_EQ(world->screen().resolutionHeight(), c.wantH) << c.w << "x" << c.h;
        EXPECT_TRUE(world->screen().fullScreen());
        EXPECT_EQ(world->screen().targetFrameRate(), 60);
    }
}

TEST_F(Startup, FirstFrameFillsTheTableShowsBalancesAndPauses) {
    主逻辑& g = launch(50, 3);
    step();
    // An assertion rather than an expectation, because the next line indexes the table and would
    // read out of bounds if it were empty.
    ASSERT_EQ(g.m_难度配置列表.size(), 100u);
    EXPECT_EQ(g.m_难度配置列表[0]->m_简单数量, 900);
    EXPECT_EQ(g.m_金币文本->text, "50");
    EXPECT_EQ(g.m_红心文本->text, "3");
    EXPECT_TRUE(g.暂停);
    EXPECT_TRUE(g.m_广告界面->activeSelf());
    // Ball and model are hidden along with the pause; 继续游戏 is what brings both back, as the next
    // test shows.
    EXPECT_FALSE(g.m_当前小球控制->object().activeSelf());
    EXPECT_FALSE(g.m_当前小球模型->activeSelf());
}

TEST_F(Startup, ContinueShowsTheBallButLeavesTheOverlay) {
    主逻辑& g = launch();
    step();
    g.继续游戏();
    EXPECT_FALSE(g.暂停);
    EXPECT_TRUE(g.m_当前小球控制->object().activeSelf());
    EXPECT_TRUE(g.m_当前小球模型->activeSelf());
    EXPECT_TRUE(g.m_广告界面->activeSelf());
}

TEST_F(Startup, ASecondControllerDoesNotReplaceTheFirst) {
    主逻辑& first = launch();
    // Added to the running world while the first controller is still registered, so the second
    // one's start-up meets an instance that is already taken.
    auto& second = world->createObject("second").addComponent<主逻辑>();
    EXPECT_EQ(主逻辑::m_唯一实例.get(), &first);
    EXPECT_NE(&second, &first);
}

TEST_F(Startup, ContinueBeforeAnyLevelWaitsForAStartInsteadOfFailing) {
    主逻辑& g = launch();
    step();
    // Clearing the log here limits the check at the end to lines written from 继续游戏 onwards,
    // leaving out whatever the load and first frame logged.
    world->log().clear();
    g.继续游戏();
    world->input().tap({500, 500});
    step(3);
    EXPECT_FALSE(g.暂停);
    // No level was started, so the tap and the three frames must leave the score at 0 although the
    // game is no longer paused.
    EXPECT_EQ(g.m_当前得分, 0);
    // The minimal scene has no spin or body-scale objects for the ball, so only the controller's
    // own hooks are checked here.
    for (const auto& line : world->log().lines())
        EXPECT_EQ(line.text.find("'主逻辑'"), std::string::npos) << line.text;
}

// The first frame reports the launch: one event "启动" carrying exactly the pair ("启动", "启动").
class LaunchEvent : public RunFixture {};

TEST_F(LaunchEvent, FirstFrameRecordsTheLaunchWithItsPair) {
    step();
    ASSERT_EQ(eventCount("启动"), 1);
    // Other events may be recorded too, so they are skipped by name. The whole map is compared,
    // which makes an extra pair fail as surely as a missing one.
    for (const auto& e : analytics->events) {
        if (e.name != "启动") continue;
        EXPECT_EQ(e.values, (std::map<std::string, std::string>{{"启动", "启动"}}));
    }
    step(5);
    EXPECT_EQ(eventCount("启动"), 1) << "once per launch";
}
