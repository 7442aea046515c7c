// The failure presentation, the delayed failure, the failure panel's hint and the heart top-up.
#include <gtest/gtest.h>

#include <functional>

#include "game/run_fixture.h"
#include "game/scene_names.h"
#include "tower/tower_fixture.h"

namespace {
// A second controller that holds the single-instance reference, with only what the play-state
// steps reach: its own ball, overlay and heart text. Its object is hidden, so it runs no hooks.
struct StandIn {
    主逻辑* g;
    SceneObject* ball;
    SceneObject* overlay;
};
StandIn makeStandIn(World& w) {
    SceneObject& root = w.createObject("另一个主逻辑");
    root.setActive(false);
    auto& other = root.addComponent<主逻辑>();
    SceneObject& otherBall = w.createObject("另一个小球", &root);
    otherBall.addComponent<Rigidbody>();
    other.m_当前小球控制 = otherBall.addComponent<小球控制>();
    otherBall.setActive(false);
    other.m_广告界面 = w.createObject("另一个广告界面", &root);
    other.m_红心文本 = w.createObject("另一个红心文本", &root).addComponent<Text>();
    主逻辑::m_唯一实例 = Ref<主逻辑>(&other);
    return {&other, &otherBall, other.m_广告界面.get()};
}

class Failure : public RunFixture {};

class Restart : public TowerFixture {
protected:
    Restart() { useRecord(30, 0, 0, 0); }
};
}  // namespace

TEST_F(Failure, PresentationPausesHidesTheModelAndOpensThePanel) {
    run(0);
    overlay->setActive(false);
    store().setInt("最高得分", 40);
    g->m_最高得分 = 40;
    g->m_本次最高得分 = 12;
    g->失败表现();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(g->暂停);
    EXPECT_FALSE(g->m_当前小球模型->activeSelf());
    EXPECT_TRUE(ball->object().activeSelf()) << "the ball itself stays";
    EXPECT_TRUE(failurePanel->isShown());
    EXPECT_FLOAT_EQ(failurePanel->animationAlpha(), 1) << "shown instantly";
    EXPECT_EQ(g->m_游戏失败界面标题->text, "Failure");
    EXPECT_EQ(g->m_游戏失败界面图标->sprite, g->m_游戏失败界面图标失败);
    EXPECT_EQ(store().getInt("最高得分"), 40) << "a run below the record leaves it";
    EXPECT_TRUE(world->log().contains("游戏失败"));
}

// Each call waits its own 2 seconds and presents once; the threshold is checked on both sides.
TEST_F(Failure, EveryDelayedFailurePresentsOnceAfterTwoSeconds) {
    run(0);
    g->玩家失败();
    g->玩家失败();
    step(95);  // 1.9 s
    EXPECT_FALSE(g->暂停);
    EXPECT_EQ(world->log().count("游戏失败"), 0);
    step(10);  // 2.1 s
    EXPECT_TRUE(g->暂停);
    EXPECT_EQ(world->log().count("游戏失败"), 2);
    step(200);
    EXPECT_EQ(world->log().count("游戏失败"), 2);
}

TEST_F(Failure, OpenedPanelOffersContinueAndTellsThePercentile) {
    struct Case {
        int best;
        const char* percent;
    };
    step();
    for (auto c : {Case{0, "0.00"}, Case{1, "0.00"}, Case{2, "0.81"}, Case{10, "9.13"}, Case{195, "99.90"},
                   Case{5000, "99.90"}}) {
        g->m_本次最高得分 = c.best;
        g->失败界面打开处理();
        EXPECT_EQ(g->m_失败提示文本->text, std::string("Your score beats ") + c.percent + "% of players")
            << "best " << c.best;
    }
    EXPECT_FALSE(g->m_免费游戏按钮->activeSelf());
    EXPECT_TRUE(g->m_继续游戏按钮->activeSelf());
}

TEST_F(Failure, WatchedAdvertisementsAddFiveHeartsEach) {
    step();
    g->m_红心 = 2;
    for (int i = 1; i <= 3; ++i) {
        g->广告看完处理();
        EXPECT_EQ(g->m_红心文本->text, std::to_string(2 + 5 * i));
    }
    EXPECT_EQ(g->m_红心, 17);
}

TEST_F(Failure, HeartsGoToTheSingleInstanceWhicheverControllerIsCalled) {
    step();
    g->m_红心 = 2;
    g->m_红心文本->text = "2";
    StandIn other = makeStandIn(*world);
    other.g->m_红心 = 1;
    g->广告看完处理();
    EXPECT_EQ(other.g->m_红心, 6);
    EXPECT_EQ(other.g->m_红心文本->text, "6");
    EXPECT_EQ(g->m_红心, 2);
    EXPECT_EQ(g->m_红心文本->text, "2");
    主逻辑::m_唯一实例 = Ref<主逻辑>(g);
}

TEST_F(Restart, StartsARunOnAFreshTowerAndHidesTheOverlay) {
    ASSERT_TRUE(g->暂停);
    g->重新游戏();
    EXPECT_FALSE(g->暂停);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(ball->object().activeSelf());
    EXPECT_TRUE(g->m_当前小球模型->activeSelf());
    step();
    EXPECT_EQ(g->m_生成层板列表.size(), 33u);
}

// The tower and the ball's model are the called controller's; the ball, the paused flag and the
// overlay are the single instance's.
TEST_F(Restart, SwitchesPlayOnTheSingleInstance) {
    g->m_当前小球模型->setActive(false);
    StandIn other = makeStandIn(*world);
    const bool ownBallShown = ball->object().activeSelf();
    g->重新游戏();
    EXPECT_FALSE(other.g->暂停);
    EXPECT_TRUE(other.ball->activeSelf());
    EXPECT_FALSE(other.overlay->activeSelf());
    EXPECT_TRUE(g->暂停) << "the called controller's own flag is not the play state";
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(ball->object().activeSelf(), ownBallShown);
    EXPECT_TRUE(g->m_当前小球模型->activeSelf()) << "this controller's model";
    EXPECT_EQ(g->m_当前难度配置->m_简单数量, 30) << "the level is built by the called controller";
    主逻辑::m_唯一实例 = Ref<主逻辑>(g);
}

TEST_F(Restart, APendingFailureStillEndsARunStartedWithinItsTwoSeconds) {
    g->玩家失败();
    step(50);  // 1 s
    g->重新游戏();
    EXPECT_FALSE(g->暂停);
    step(45);  // 1.9 s
    EXPECT_FALSE(g->暂停);
    step(10);  // 2.1 s
    EXPECT_TRUE(g->暂停);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(failurePanel->isShown());
}

// A failure, a trap and a restart each put the control panel's group away with its animation, and
// leave every other group alone.
TEST_F(Restart, FailureTrapAndRestartHideTheControlPanelGroup) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    auto panel = [&](const char* group) -> UIElement& {
        auto& e = world->createObject(std::string("面板 ") + group).addComponent<UIElement>();
        e.elementName = e.groupName = group;
        return e;
    };
    UIElement& controls = panel(界面组::控制面板);
    UIElement& other = panel("控制面板2");
    int closing = 0;
    controls.closing.addListener([&] { ++closing; });
    SceneObject& plateObject = world->createObject("层");
    SceneObject& trap = tagged("陷阱", 场景标签::层板陷阱, &plateObject);
    const Case cases[]{
        {"failure", [&] { g->失败表现(); }},
        {"trap",
         [&] {
             g->暂停 = false;  // a run is on
             touch(trap);
         }},
        {"restart", [&] { g->重新游戏(); }},
    };
    for (const auto& c : cases) {
        controls.show(true);
        other.show(true);
        closing = 0;
        c.act();
        EXPECT_FALSE(controls.isShown()) << c.what;
        EXPECT_EQ(closing, 1) << c.what << ": hidden with its animation";
        EXPECT_TRUE(other.isShown()) << c.what;
    }
}
