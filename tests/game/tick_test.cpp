// The controller's per-frame run steps and the HUD refresh.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/run_fixture.h"
#include "rewards/achievement.h"

// Tests that need a run in progress call run(0) first. After step() alone the controller is still
// paused, and the release and achievement tests rely on that.
class Tick : public RunFixture {};

// Score = N - trunc(1 - (y - offset) / height): truncation toward zero, not rounding down.
TEST_F(Tick, ScoreFollowsBallHeightByTruncation) {
    struct Case {
        float y;
        int score;
    };
    run(0);
    ASSERT_EQ(g->m_当前难度配置->总数(), 900);
    // The cases fit an offset of 1.93 and a layer height of 1. At y 3.5 the bracket is 1 - 1.57 =
    // -0.57, which truncates to 0 and gives 900; rounding down would give 901, more than the tower
    // has.
    for (auto c : {Case{1.93f - 901 + 1.5f, 0}, Case{1.93f, 899}, Case{2.5f, 900}, Case{3.5f, 900},
                   Case{1.43f, 899}, Case{0.43f, 898}}) {
        // The score is worked out by a direct call and not a frame, so physics cannot move the
        // ball away from the chosen height first.
        placeBall(c.y);
        g->计算得分();
        EXPECT_EQ(g->m_当前得分, c.score) << "y " << c.y;
        EXPECT_EQ(g->m_当前层, c.score);
    }
}

TEST_F(Tick, MultiplierStepsEveryTenLayersEitherSide) {
    struct Case {
        float y;  // chosen so that the layer is the one named
        int layer;
        float multiplier;
    };
    run(0);
    // The multiplier is 1 plus the whole tens in the layer's distance from zero: 9 gives 1, 10
    // gives 2, and -15 gives 2 as well, since the sign does not count.
    for (auto c : {Case{1.93f - 891 + 0.5f, 9, 1.0f}, Case{1.93f - 890 + 0.5f, 10, 2.0f},
                   Case{1.93f - 914.5f, -15, 2.0f}}) {
        placeBall(c.y);
        g->计算得分();
        ASSERT_EQ(g->m_当前层, c.layer);
        EXPECT_FLOAT_EQ(g->m_难度倍增, c.multiplier) << "layer " << c.layer;
    }
}

TEST_F(Tick, RecordIsStoredOnlyWhenStrictlyBeaten) {
    run(0);
    // The stored record (10) and the field (3) differ on purpose. A score of 10 beats the field
    // but not the store, and the field staying at 3 shows that the store is what counts.
    store().setInt("最高得分", 10);
    g->m_最高得分 = 3;
    placeBall(1.93f - 890 + 0.5f);  // score 10: equal to the stored record
    g->计算得分();
    EXPECT_EQ(g->m_最高得分, 3);
    // The extra half unit puts the ball mid-layer, so the small move it makes during the frame
    // below cannot change the score.
    placeBall(1.93f - 889 + 0.5f);  // 11
    step();
    EXPECT_EQ(g->m_最高得分, 11);
    EXPECT_EQ(g->m_最高得分框->text, "11");
    EXPECT_EQ(store().getInt("最高得分"), 11);
    EXPECT_EQ(g->m_本次最高得分, 11);
}

TEST_F(Tick, ReleaseJumpsOnlyWhileRunningAndAlwaysPlaysTheSound) {
    step();
    g->m_跳跃能量 = 5;
    world->input().press({500, 500});
    step();
    world->input().release();
    step();
    EXPECT_EQ(jumpSound->playCount(), 0) << "paused";
    EXPECT_FLOAT_EQ(g->m_跳跃能量, 5);

    run(0);
    world->input().press({500, 500});
    step();
    // Set after the press frame, so just the release frame's refill is added. At 0.5 the sound
    // plays, yet the velocity stays 0 and no energy is spent.
    g->m_跳跃能量 = 0.5f;
    world->input().release();
    step();
    EXPECT_EQ(jumpSound->playCount(), 1);
    EXPECT_NEAR(g->m_跳跃能量, 0.5f + kFrameTime, 1e-6f);
    EXPECT_FLOAT_EQ(body->velocity().y, 0);
}

TEST_F(Tick, EnergyRefillOvershootsTheCapByAtMostOneFrame) {
    run(0);
    // The cap of 6 is checked before the refill is added: 5.99 is below it, so the frame adds its
    // full 0.1 and ends at 6.09. From then on the value is over the cap and stays put.
    g->m_跳跃能量 = 5.99f;
    step(1, 0.1f);
    EXPECT_NEAR(g->m_跳跃能量, 6.09f, 1e-5f);
    step(3, 0.1f);
    EXPECT_NEAR(g->m_跳跃能量, 6.09f, 1e-5f);
}

// A skin's refill multiplier is the energy it refills per second: a second from empty gives each
// skin its own multiplier's worth, not one speed for all.
TEST_F(Tick, EnergyRefillsAtTheSkinsMultiplierPerSecond) {
    for (const float multiplier : {0.5f, 1.0f, 1.8f, 3.0f}) {
        run(0);
        g->m_能量恢复倍增 = multiplier;
        g->m_跳跃能量 = 0;
        step(50);  // one second
        EXPECT_NEAR(g->m_跳跃能量, multiplier, 1e-4f) << "multiplier " << multiplier;
    }
}

TEST_F(Tick, ShakeKeepsTheLastShakenPosition) {
    run(0);
    auto& r = script();
    // Three values for each shaken frame. The second three, -0.03, 0 and 0.02, decide the final
    // position: the first is used unscaled for x, the third is multiplied by the amplitude 0.5 for
    // z.
    r.push({0.1f, 0.03f, -0.03f, -0.03f, 0.0f, 0.02f});
    g->m_震动倒计时 = 0.03f;
    g->m_震动幅度 = 0.5f;
    step();  // 0.03 -> 0.01: shaken
    step();  // crosses zero: shaken once more
    const Vec3 last = camera->transform().localPosition();
    EXPECT_NEAR(last.x, -0.03f, 1e-6f);
    EXPECT_NEAR(last.y, 1.5f, 1e-6f);
    EXPECT_NEAR(last.z, -3.612f + 0.02f * 0.5f, 1e-6f);
    step(3);
    EXPECT_EQ(camera->transform().localPosition(), last);
    EXPECT_FLOAT_EQ(g->m_震动倒计时, 0);
    // Two shaken frames, each drawing a, b and c from their own ranges, in that order.
    struct Range {
        float low, high;
    };
    const Range ranges[]{{-0.03f, 0.1f}, {-0.03f, 0.03f}, {-0.03f, 0.03f}};
    // Six draws in five frames also show that the three frames after the shake draw nothing.
    ASSERT_EQ(r.draws().size(), 6u);
    for (size_t i = 0; i < r.draws().size(); ++i) {
        const auto& d = r.draws()[i];
        EXPECT_FALSE(d.isInt);
        EXPECT_FLOAT_EQ(std::min(d.a, d.b), ranges[i % 3].low) << "draw " << i;
        EXPECT_FLOAT_EQ(std::max(d.a, d.b), ranges[i % 3].high) << "draw " << i;
    }
}

// A third of a unit a second along the hazard's own up axis and 50 degrees a second about it, so a
// tilted hazard climbs along its tilt.
TEST_F(Tick, HazardRisesAndTurnsAlongItsOwnUpOnceSafetyIsOff) {
    run(0);
    step(10);
    EXPECT_FLOAT_EQ(hazard->transform().position().y, 0) << "safety on";
    g->m_安全保护 = false;
    // With a tilt of 90 about z the climb runs sideways, which a rise along the world's y would
    // miss. Turning about its own up axis leaves that axis where it was, so the path stays
    // straight.
    for (Vec3 tilt : {Vec3(0, 0, 0), Vec3(0, 0, 90), Vec3(40, 0, 0), Vec3(-30, 60, 20)}) {
        const Quat start = math::euler(tilt);
        hazard->transform().setPosition(Vec3(0, 0, 0));
        hazard->transform().setRotation(start);
        step(50);  // one second
        const Vec3 climbed = start * Vec3(0, 1.0f / 3.0f, 0);
        EXPECT_NEAR(glm::distance(hazard->transform().position(), climbed), 0, 1e-4f)
            << "tilt x " << tilt.x << " z " << tilt.z;
        // The 50 degree turn is applied before the starting tilt, which makes it a turn about the
        // hazard's own axis. The other way round it would turn about the world's.
        const Vec3 facing = start * (math::euler(Vec3(0, 50, 0)) * Vec3(0, 0, 1));
        EXPECT_NEAR(glm::distance(hazard->transform().forward(), facing), 0, 1e-3f)
            << "tilt x " << tilt.x << " z " << tilt.z;
    }
}

TEST_F(Tick, HudShowsLevelProgressEnergyAndBestScore) {
    run(0);
    g->m_当前关卡 = 4;
    g->m_本次最高得分 = 12;
    g->m_能量上限倍增 = 0.8f;
    g->m_跳跃能量 = 8.0f;
    g->得分刷新();
    const float layers = float(g->m_当前难度配置->总数());
    EXPECT_EQ(g->m_关卡文本当前->text, "5") << "the level playing, 1-based";
    EXPECT_FLOAT_EQ(g->m_能量环->fillAmount, 0.8f);
    EXPECT_EQ(g->m_能量文本框->text, "8");
    // This text shows the rounded jump energy, here 8.0, and the best score of 12 goes to
    // m_当前得分文本2. The 6.5 further down becomes "7", where rounding halves to even would give "6".
    EXPECT_EQ(g->m_当前得分文本->text, "8");
    EXPECT_EQ(g->m_当前得分文本2->text, "Score: 12");
    EXPECT_FLOAT_EQ(g->m_进度条->size().x, 480 * 12 / layers) << "the share of the tower climbed";
    EXPECT_FLOAT_EQ(g->m_进度条->size().y, 30);
    g->m_本次最高得分 = int(layers) + 3;
    g->得分刷新();
    EXPECT_FLOAT_EQ(g->m_进度条->size().x, 480) << "full at the top, never past it";
    g->m_跳跃能量 = 10;
    g->m_跳跃能量 = 6.5f;
    g->得分刷新();
    EXPECT_EQ(g->m_当前得分文本->text, "7") << "halves round away from zero";
}

TEST_F(Tick, AchievementsHearTheCurrentScoreWhilePaused) {
    step();
    auto& entry = world->createObject("成就").addComponent<成就奖励>();
    entry.m_所需分数 = 30;
    SceneObject& button = world->createObject("领取按钮");
    button.setActive(false);
    entry.m_关联奖励获取按钮 = button;
    g->m_成就奖励列表.emplace_back(entry);
    // One point short of the 30 required, then exactly 30: reaching the score is enough, it need
    // not be passed.
    g->m_当前得分 = 29;
    step();
    EXPECT_FALSE(button.activeSelf());
    g->m_当前得分 = 30;
    step();
    ASSERT_TRUE(g->暂停);
    EXPECT_TRUE(button.activeSelf());
}
