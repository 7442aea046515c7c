// Energy gems: collected once, energy capped, state changes showing on the next frame.
#include <gtest/gtest.h>

#include <memory>

#include "ball/gem.h"
#include "game/run_fixture.h"
#include "platform/audio/audio_clip.h"

// Follows energy gems from waiting, through flying if they attract, to collection, with the ball
// resting at (-0.585, 0, -1.435) after run(0). Detection and its effect fall on different frames:
// one frame changes the state, and a later one moves the gem or pays out. The tests therefore step
// frame by frame and set up controller values before the frame that uses them. Only the hide
// probability acts earlier, before a gem's first frame.
class Gem : public RunFixture {
protected:
    能量道具& gemAt(Vec3 p) {
        SceneObject& o = world->createObject("宝石");
        o.transform().setPosition(p);
        // The component is returned before it has run a frame, so a test can still set its
        // distances, energy or hide probability and have them count from the first step.
        return o.addComponent<能量道具>();
    }
};

TEST_F(Gem, CollectedOnceWithEnergyCappedAndCoinsPaid) {
    run(0);
    g->m_跳跃能量 = 5.5f;
    g->m_金币 = 10;
    const Vec3 at(-0.585f, 2.0f, -1.435f);  // 2 from the ball
    auto& gem = gemAt(at);
    gem.宝石 = 20;
    auto vanish = std::make_shared<AudioClip>();
    gem.m_消失音效片段 = vanish;
    step();
    EXPECT_EQ(gem.当前能量道具状态, 能量道具状态::假死) << "in range: only the state changes";
    EXPECT_EQ(g->m_金币, 10);
    step();
    EXPECT_FLOAT_EQ(g->m_跳跃能量, 6.0f) << "5.5 + 1 capped at 10 x 0.6";
    EXPECT_EQ(g->m_金币, 30);
    EXPECT_EQ(g->m_金币文本->text, "30");
    EXPECT_EQ(ball->m_接到道具特效->emitted(), 30);
    EXPECT_FALSE(gem.object().activeSelf());
    EXPECT_EQ(g->m_音效播放源->clip, vanish) << "the gem's own vanish sound";
    EXPECT_EQ(g->m_音效播放源->playCount(), 1);
    EXPECT_EQ(gem.transform().position(), at) << "a gem that does not attract stays where it is";
    // The gem stays in range of the ball, so twenty more frames would show a second payout of
    // coins, particles or sound.
    step(20);
    EXPECT_EQ(g->m_金币, 30);
    EXPECT_EQ(ball->m_接到道具特效->emitted(), 30);
    EXPECT_EQ(g->m_音效播放源->playCount(), 1);
    EXPECT_EQ(g->m_本次宝石数, 1);
}

// The flight speed is a distance per 1/60 s of game time: each 60 fps frame moves the full speed.
TEST_F(Gem, FlyingGemStepsTowardsTheBallEachFrame) {
    constexpr float kFrame60 = 1.0f / 60.0f;
    run(0);
    auto& gem = gemAt(Vec3(-0.585f + 1.9f, 0, -1.435f));
    gem.是否自动吸附 = true;
    gem.内围检测距离 = 0.1f;
    gem.吸附速度 = 0.5f;
    step(1, kFrame60);
    EXPECT_EQ(gem.当前能量道具状态, 能量道具状态::飞来);
    step(1, kFrame60);
    EXPECT_NEAR(gem.transform().position().x, -0.585f + 1.4f, 1e-4f);
    EXPECT_EQ(gem.当前能量道具状态, 能量道具状态::飞来) << "1.4 is not below 0.1 + 2 x 0.5";
    step(1, kFrame60);
    EXPECT_EQ(gem.当前能量道具状态, 能量道具状态::假死);
}

// A gem flies as far in a second at 30 frames a second as at 60, and not at all while no game
// time passes (the run frozen under the pause panel).
TEST_F(Gem, FlightCoversTheSameDistanceAtAnyFrameRateAndNoneWhileFrozen) {
    struct Case {
        int fps;
        float scale, travelled;
    };
    for (auto c : {Case{60, 1, 0.6f}, Case{30, 1, 0.6f}, Case{60, 0, 0}}) {
        run(0);
        auto& gem = gemAt(Vec3(-0.585f + 2.9f, 0, -1.435f));
        gem.是否自动吸附 = true;
        gem.外围检测距离 = 5;
        gem.内围检测距离 = 0.1f;
        gem.吸附速度 = 0.01f;
        step(1, 1.0f / float(c.fps));  // comes into range: flies from the next frame on
        world->time().setTimeScale(c.scale);
        step(c.fps, 1.0f / float(c.fps));
        world->time().setTimeScale(1);
        EXPECT_NEAR(-0.585f + 2.9f - gem.transform().position().x, c.travelled, 1e-3f)
            << c.fps << " fps at time scale " << c.scale;
        world->destroy(gem.object());
    }
}

TEST_F(Gem, HideProbabilityRemovesTheGemBeforeItsFirstFrame) {
    run(0);
    ScriptedRandom& r = script();
    r.push({0.5f, 0.5f});
    // Far above the ball, so that detection cannot change the gem and only the hide draw decides
    // its fate.
    auto& kept = gemAt(Vec3(0, 50, 0));
    kept.m_隐藏概率 = 0.5f;
    step();
    EXPECT_FALSE(kept.object().isDestroyed()) << "0.5 is not below 0.5";
    auto& removed = gemAt(Vec3(0, 50, 0));
    removed.m_隐藏概率 = 0.51f;
    // Taken before the step, so the check after it does not have to go through a component that
    // was removed with its object.
    SceneObject& o = removed.object();
    step();
    EXPECT_TRUE(o.isDestroyed());
    // Two draws for two gems, although the kept one lived through both steps: a gem draws once,
    // not on every frame.
    ASSERT_EQ(r.draws().size(), 2u);
    for (const auto& d : r.draws()) {
        EXPECT_FALSE(d.isInt);
        EXPECT_FLOAT_EQ(d.a, 0.01f) << "a draw of 0 would remove a gem whose probability is 0";
        EXPECT_FLOAT_EQ(d.b, 1.0f);
    }
}

// The gem reacts once the ball is strictly closer than its outer distance: one that attracts
// starts flying, one that does not is collected where it stands.
TEST_F(Gem, ReactsOnlyInsideTheOuterDistance) {
    struct Case {
        float distance, outer;
        bool attract;
        能量道具状态 state;
    };
    run(0);
    for (auto c : {Case{3.0f, 3, false, 能量道具状态::待接}, Case{2.99f, 3, false, 能量道具状态::假死},
                   Case{3.0f, 3, true, 能量道具状态::待接}, Case{2.99f, 3, true, 能量道具状态::飞来},
                   Case{4.99f, 5, false, 能量道具状态::假死}, Case{5.0f, 5, true, 能量道具状态::待接}}) {
        // Shares x and z with the ball, whose height is 0, so the height of the gem is its
        // distance.
        auto& gem = gemAt(Vec3(-0.585f, c.distance, -1.435f));
        gem.外围检测距离 = c.outer;
        gem.是否自动吸附 = c.attract;
        step();
        EXPECT_EQ(gem.当前能量道具状态, c.state) << c.distance << " from the ball, outer " << c.outer;
        // A gem left in the collected or flying state would carry on during the next case's step.
        world->destroy(gem.object());
    }
}

// Collection adds the gem's energy and then lowers anything above the cap of 10 x the multiplier,
// also energy that was above the cap before.
TEST_F(Gem, CollectionTopsEnergyUpToTheCap) {
    struct Case {
        float energy;
        int gemEnergy;
        float capMultiplier, after;
    };
    run(0);
    g->暂停 = true;  // no refill between the frames
    // The cap is 10 x the multiplier. With 0.8, 7.5 + 1 = 8.5 is lowered to 8, while 2 + 3 = 5
    // stays below it. With 0.6, an energy of 8 ends at 6, so collecting a gem can also cost
    // energy.
    for (auto c : {Case{5.5f, 1, 0.6f, 6.0f}, Case{8.0f, 1, 0.6f, 6.0f}, Case{2.0f, 1, 0.6f, 3.0f},
                   Case{2.0f, 3, 0.8f, 5.0f}, Case{7.5f, 1, 0.8f, 8.0f}}) {
        g->m_能量上限倍增 = c.capMultiplier;
        auto& gem = gemAt(Vec3(-0.585f, 1.0f, -1.435f));
        gem.能量 = c.gemEnergy;
        step();
        // Set between the two frames: the first has only marked the gem as collected, and the
        // second adds its energy to this value.
        g->m_跳跃能量 = c.energy;
        step();
        EXPECT_FLOAT_EQ(g->m_跳跃能量, c.after) << "energy " << c.energy << " + " << c.gemEnergy;
    }
}
