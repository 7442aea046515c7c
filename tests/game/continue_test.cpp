// A continue after a failure puts the ball back on a standing plate with a short safe moment, so the
// continued run can go on and can end again.
#include <gtest/gtest.h>

#include "ball/ball.h"
#include "platform/physics/rigidbody.h"
#include "support/launched_game.h"
#include "tower/plate.h"

namespace {
// The ball fell far below the tower, as after its plates crumbled away under it.
void fallThroughTheTower(LaunchedGame& t) {
    t.tapControl("开始游戏按钮");
    t.step(30);
    auto& ball = t.g->m_当前小球控制->transform();
    ball.setPosition(ball.position() - Vec3(0, 40, 0));
    t.g->失败表现();
    t.step(20);
}
}  // namespace

TEST(Continue, TheBallLandsOnAStandingPlateAndTheRunGoesOn) {
    LaunchedGame t;
    fallThroughTheTower(t);
    t.tapControl("继续游戏按钮");
    ASSERT_FALSE(t.g->暂停);
    EXPECT_TRUE(t.g->安全时刻中());
    const int score = t.g->m_当前得分;
    t.step(150);  // three seconds: the safe moment is over and the ball rests on its plate
    EXPECT_FALSE(t.g->暂停) << "the continued run goes on";
    EXPECT_FALSE(t.g->安全时刻中());
    EXPECT_NEAR(t.g->m_当前得分, score, 1) << "the ball stays on the plate it was put on";
    const float y = t.g->m_当前小球控制->transform().position().y;
    bool onAPlate = false;
    for (const auto& p : t.g->m_生成层板列表) {
        if (!p || !p->object().activeInHierarchy() || p->object().parent() != t.g->m_大圆柱.get()) continue;
        const float above = y - p->transform().position().y;
        onAPlate |= above > 0 && above < 0.4f;
    }
    EXPECT_TRUE(onAPlate) << "the ball rests on a standing plate of the tower";

    t.g->失败表现();  // and the run can end again
    t.step(20);
    EXPECT_TRUE(t.g->暂停);
    EXPECT_TRUE(t.g->m_失败界面->isShown());
}
