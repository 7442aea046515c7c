// The failure presentation, the delayed failure, the failure panel's hint and the heart top-up.
#include <gtest/gtest.h>

#include "game/keys.h"
#include "game/run_fixture.h"

class Failure : public RunFixture {};

TEST_F(Failure, PresentationPausesHidesTheModelAndOpensThePanel) {
    run(0);
    overlay->setActive(false);
    store().setInt(存档键::最高得分, 40);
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
    EXPECT_EQ(store().getInt(存档键::最高得分), 40) << "a run below the record leaves it";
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
        EXPECT_EQ(g->m_失败提示文本->text, std::string("Your scroe more than ") + c.percent + "% players")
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
