// The ball: jump, per-frame animation and the contact rules.
#include <gtest/gtest.h>

#include "game/run_fixture.h"
#include "game/scene_names.h"

// Adds nothing to the run fixture; it gives the suite its name, since TEST_F takes the suite name
// from the fixture class.
class Ball : public RunFixture {};

TEST_F(Ball, JumpSpendsOneEnergyAndReplacesTheVelocity) {
    struct Case {
        float energy, fallSpeed;
        bool jumps;
    };
    run(0);
    // An energy of exactly 1 is enough and leaves 0, while 0.99 leaves both energy and velocity
    // untouched. The third case falls at 7 and must end at 3.6 upward, not at -3.4, which shows
    // that the jump sets the velocity instead of adding to it.
    for (auto c : {Case{1.0f, 0, true}, Case{0.99f, -2, false}, Case{4.0f, -7, true}}) {
        g->m_跳跃能量 = c.energy;
        body->setVelocity(Vec3(0, c.fallSpeed, 0));
        ball->跳跃();
        EXPECT_FLOAT_EQ(g->m_跳跃能量, c.jumps ? c.energy - 1 : c.energy) << "energy " << c.energy;
        EXPECT_FLOAT_EQ(body->velocity().y, c.jumps ? 3.6f : c.fallSpeed) << "energy " << c.energy;
    }
}

TEST_F(Ball, AnimationFollowsSpeedAndFreezesWhilePaused) {
    run(3.0f);
    body->setVelocity(Vec3(0, 1, 0));
    ball->onUpdate();
    // The spin is -4 x speed - 1.5, so speed 1 gives -5.5. Speed 1 is also where the ball keeps
    // its plain round shape, with a scale of 1.
    EXPECT_FLOAT_EQ(ball->m_当前自旋转->旋转速度, -5.5f);
    const Vec3 scale = ball->m_球体缩放->transform().localScale();
    EXPECT_NEAR(scale.x, 1, 1e-6f);
    EXPECT_NEAR(scale.y, 1, 1e-6f);
    EXPECT_FLOAT_EQ(marker->transform().position().y, 3.0f);
    EXPECT_FLOAT_EQ(ball->m_Y偏移量, 3.0f);

    // One more running frame at a new speed, so the value held during the pause can be told from
    // the first one.
    body->setVelocity(Vec3(0, 21, 0));
    ball->onUpdate();

    g->暂停 = true;
    // Height and speed both change under the pause. An update that ignored it would move the
    // marker to 7 and set the spin to -13.5; instead the spin stays at -85.5 from speed 21 and the
    // marker at 3.
    placeBall(7.0f);
    body->setVelocity(Vec3(0, 3, 0));
    ball->onUpdate();
    EXPECT_FLOAT_EQ(ball->m_当前自旋转->旋转速度, -4 * 21 - 1.5f);
    EXPECT_FLOAT_EQ(marker->transform().position().y, 3.0f);
    EXPECT_FLOAT_EQ(ball->m_Y偏移量, 3.0f);
}

// Ordinary speeds squash and stretch as before; a fast fall stops at half the width and one and a
// half the height, never a needle or an inside-out blob.
TEST_F(Ball, ShapeStaysWithinHalfAndOneAndAHalfAtAnySpeed) {
    struct Case {
        float speed, side, height;
    };
    run(3.0f);
    // Width is 1.05 - 0.05 x speed and height 0.95 + 0.05 x speed, so 3.6 gives 0.87 and 1.13.
    // Speed 11 reaches both limits exactly; without them speed 21 would give a width of 0 and
    // speed 40 a negative one.
    for (auto c :
         {Case{0, 1.05f, 0.95f}, Case{1, 1, 1}, Case{3.6f, 0.87f, 1.13f}, Case{8, 0.65f, 1.35f},
          Case{11, 0.5f, 1.5f}, Case{21, 0.5f, 1.5f}, Case{40, 0.5f, 1.5f}, Case{1e6f, 0.5f, 1.5f}}) {
        // The ball falls here but rises in the animation test, and the same spin formula holds for
        // both: only the size of the speed counts.
        body->setVelocity(Vec3(0, -c.speed, 0));
        ball->onUpdate();
        const Vec3 scale = ball->m_球体缩放->transform().localScale();
        EXPECT_NEAR(scale.x, c.side, 1e-5f) << "speed " << c.speed;
        EXPECT_NEAR(scale.z, c.side, 1e-5f) << "speed " << c.speed;
        EXPECT_NEAR(scale.y, c.height, 1e-5f) << "speed " << c.speed;
        EXPECT_FLOAT_EQ(ball->m_当前自旋转->旋转速度, -4 * c.speed - 1.5f) << "the spin is not bounded";
    }
}

TEST_F(Ball, PlateContactBouncesAndEndsTheStreak) {
    run(0);
    SceneObject& plate = tagged("段", 场景标签::层板);
    // Everything the contact has to undo is set first: the streak, the falling flag, the effect
    // and a raised pitch.
    g->m_连续破坏层板 = 2;
    g->m_掉落中 = true;
    ball->m_高能特效->setActive(true);
    ball->m_小球弹跳声音->setPitch(1.4f);
    touch(plate);
    EXPECT_EQ(ball->m_掉渣子特效->emitted(), 10);
    EXPECT_EQ(ball->m_小球弹跳声音->playCount(), 1);
    // The pitch is read as it was at the moment of playing, so resetting it only after the sound
    // would fail.
    EXPECT_FLOAT_EQ(ball->m_小球弹跳声音->lastPlayedPitch(), 1.0f);
    EXPECT_EQ(g->m_连续破坏层板, 0);
    EXPECT_FALSE(g->m_掉落中);
    EXPECT_FALSE(ball->m_高能特效->activeSelf());
    EXPECT_TRUE(world->log().contains("结束0"));
    EXPECT_FALSE(g->暂停);
}

// The debris count matches the plate contact's 10, so it does not depend on the tag. The sound,
// the end of the streak and the switching off of the effect do.
TEST_F(Ball, UntaggedContactOnlyShedsDebris) {
    run(0);
    g->m_连续破坏层板 = 2;
    ball->m_高能特效->setActive(true);
    touch(tagged("墙", "Untagged"));
    EXPECT_EQ(ball->m_掉渣子特效->emitted(), 10);
    EXPECT_EQ(ball->m_小球弹跳声音->playCount(), 0);
    EXPECT_EQ(g->m_连续破坏层板, 2);
    EXPECT_TRUE(ball->m_高能特效->activeSelf());
    EXPECT_TRUE(body->useGravity);
}

// A trap ends the run at once, then reports the run's best and the record as two events; a second
// trap contact after the failure does it all again.
TEST_F(Ball, TrapContactEndsTheRunAndReportsIt) {
    run(0);
    // The score stays below the record, so the stored record must remain 30 and the two events
    // carry different numbers.
    g->m_本次最高得分 = 7;
    g->m_最高得分 = 30;
    overlay->setActive(false);
    SceneObject& plate = world->createObject("层");
    SceneObject& trap = tagged("陷阱", 场景标签::层板陷阱, &plate);
    // Drops whatever starting the run reported, so the indexes below count from the contact.
    analytics->events.clear();
    ball->m_小球弹跳声音->setPitch(1.4f);  // a breaking plate's streak sound left it raised
    touch(trap);
    EXPECT_FLOAT_EQ(ball->m_小球弹跳声音->pitch(), 1.0f);
    EXPECT_TRUE(g->暂停);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(g->m_当前小球模型->activeSelf());
    EXPECT_TRUE(failurePanel->isShown());
    EXPECT_FALSE(trap.activeSelf());
    EXPECT_EQ(store().getInt("最高得分"), 30);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].name, "游戏失败");
    EXPECT_EQ(analytics->events[0].values, (std::map<std::string, std::string>{{"本次得分", "7"}}));
    EXPECT_EQ(analytics->events[1].values, (std::map<std::string, std::string>{{"最高得分", "30"}}));
    EXPECT_EQ(ball->m_小球弹跳声音->playCount(), 0) << "the pitch is reset, nothing played";

    // The body falls on after the run has ended: a trap below it ends nothing more.
    touch(tagged("陷阱2", 场景标签::层板陷阱, &plate));
    EXPECT_EQ(eventCount("游戏失败"), 2);
    EXPECT_EQ(world->log().count("游戏失败"), 1);
}

TEST_F(Ball, TrapOnABreakingStreakIsSmashedThrough) {
    run(0);
    SceneObject& plateObject = world->createObject("层");
    plateObject.addComponent<层控制>().m_临时层板 = true;
    SceneObject& trap = tagged("陷阱", 场景标签::层板陷阱, &plateObject);
    trap.addComponent<BoxCollider>();
    // With this streak the trap gives way: the run goes on, the ball is thrown up at 5.5 instead
    // of a jump's 3.6, and the streak is used up.
    g->m_连续破坏层板 = 3;
    touch(trap);
    EXPECT_FALSE(g->暂停);
    EXPECT_FLOAT_EQ(body->velocity().y, 5.5f);
    EXPECT_EQ(ball->m_小球弹跳声音->playCount(), 2) << "the smash, then the breaking plate's streak feedback";
    EXPECT_EQ(g->m_连续破坏层板, 0);
    EXPECT_FALSE(trap.activeSelf());
    EXPECT_EQ(eventCount("游戏失败"), 0);
    // The trap is hidden at the contact itself, while the plate object is given 300 frames to be
    // gone.
    step(300);
    EXPECT_TRUE(plateObject.isDestroyed()) << "the plate broke into debris";
}

// These particles come from the pickup effect, separate from the debris that contacts shed, and
// the requested count is emitted exactly.
TEST_F(Ball, EmitsPickupParticlesOnRequest) {
    run(0);
    ball->发射粒子(30);
    EXPECT_EQ(ball->m_接到道具特效->emitted(), 30);
}
