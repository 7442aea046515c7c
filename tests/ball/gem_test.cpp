// Energy gems: collected once, energy capped, state changes showing on the next frame.
#include <gtest/gtest.h>

#include "ball/gem.h"
#include "game/run_fixture.h"

class Gem : public RunFixture {
protected:
    能量道具& gemAt(Vec3 p) {
        SceneObject& o = world->createObject("宝石");
        o.transform().setPosition(p);
        return o.addComponent<能量道具>();
    }
};

TEST_F(Gem, CollectedOnceWithEnergyCappedAndCoinsPaid) {
    run(0);
    g->m_跳跃能量 = 5.5f;
    g->m_金币 = 10;
    auto& gem = gemAt(Vec3(-0.585f, 2.0f, -1.435f));  // 2 from the ball
    gem.宝石 = 20;
    step();
    EXPECT_EQ(gem.当前能量道具状态, 能量道具状态::假死) << "in range: only the state changes";
    EXPECT_EQ(g->m_金币, 10);
    step();
    EXPECT_FLOAT_EQ(g->m_跳跃能量, 6.0f) << "5.5 + 1 capped at 10 x 0.6";
    EXPECT_EQ(g->m_金币, 30);
    EXPECT_EQ(g->m_金币文本->text, "30");
    EXPECT_EQ(ball->m_接到道具特效->emitted(), 30);
    EXPECT_FALSE(gem.object().activeSelf());
    step(20);
    EXPECT_EQ(g->m_金币, 30);
    EXPECT_EQ(ball->m_接到道具特效->emitted(), 30);
    EXPECT_EQ(g->m_本次宝石数, 1);
}

TEST_F(Gem, FlyingGemStepsTowardsTheBallEachFrame) {
    run(0);
    auto& gem = gemAt(Vec3(-0.585f + 1.9f, 0, -1.435f));
    gem.是否自动吸附 = true;
    gem.内围检测距离 = 0.1f;
    gem.吸附速度 = 0.5f;
    step();
    EXPECT_EQ(gem.当前能量道具状态, 能量道具状态::飞来);
    step();
    EXPECT_NEAR(gem.transform().position().x, -0.585f + 1.4f, 1e-4f);
    EXPECT_EQ(gem.当前能量道具状态, 能量道具状态::飞来) << "1.4 is not below 0.1 + 2 x 0.5";
    step();
    EXPECT_EQ(gem.当前能量道具状态, 能量道具状态::假死);
}

TEST_F(Gem, HideProbabilityRemovesTheGemBeforeItsFirstFrame) {
    run(0);
    script().push({0.5f, 0.5f});
    auto& kept = gemAt(Vec3(0, 50, 0));
    kept.m_隐藏概率 = 0.5f;
    step();
    EXPECT_FALSE(kept.object().isDestroyed()) << "0.5 is not below 0.5";
    auto& removed = gemAt(Vec3(0, 50, 0));
    removed.m_隐藏概率 = 0.51f;
    SceneObject& o = removed.object();
    step();
    EXPECT_TRUE(o.isDestroyed());
}
