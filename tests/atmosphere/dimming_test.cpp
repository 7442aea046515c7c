// The dark-phase cycle a level start restarts, and the cross-fade of the main-light ramps.
#include <gtest/gtest.h>

#include "atmosphere/atmosphere_fixture.h"
#include "atmosphere/ramp.h"
#include "platform/core/log.h"
#include "platform/routines/scheduler.h"

namespace {
// Tolerance for values computed along the sine curves, whose expected figures are rounded.
constexpr float kNear = 1e-4f;

// Starts the dark-phase routine by name with scripted quiet spells. At 0.1 s a frame, a 60 s spell
// puts step i of the first phase on frame 600 + i.
class DarkPhase : public AtmosphereFixture {
protected:
    // Starts the cycle with the quiet spells drawn as given.
    void start(std::initializer_list<float> quiet) {
        scripted = &script();
        // Has to come before the start: the routine draws its first quiet spell within the start
        // call, before a frame has passed.
        scripted->push(quiet);
        g->startRoutine("定时变暗2");
    }
    [[nodiscard]] const std::vector<ScriptedRandom::Draw>& draws() const { return scripted->draws(); }
    void expectLights(float main, float ball, float fogStart, const std::string& when) {
        EXPECT_NEAR(g->m_主光源1->intensity, main, kNear) << when;
        for (Light* l : {g->m_球光源.get(), g->m_球光源2.get(), g->m_球光源3.get()})
            EXPECT_NEAR(l->intensity, ball, kNear) << when << ", " << l->object().name();
        EXPECT_NEAR(fog().fogStartDistance, fogStart, kNear) << when;
    }
    ScriptedRandom* scripted = nullptr;
};
}  // namespace

TEST_F(DarkPhase, StartsWithNormalLightNoSnowAndOneQuietDraw) {
    // Set playing first, so that the stopped snow below must be the routine's doing.
    snow->play();
    start({65});
    expectLights(1.35f, 0, 3, "at the start");
    EXPECT_TRUE(snow->isStopped());
    ASSERT_EQ(draws().size(), 1u);
    const auto& d = draws()[0];
    EXPECT_FALSE(d.isInt);
    EXPECT_EQ(d.a, 60.0f);
    EXPECT_EQ(d.b, 70.0f);
}

// Step 0 of a phase repeats the normal values; step 1, a tenth of a second later, is the first change.
TEST_F(DarkPhase, WaitsTheDrawnQuietSpellBeforeTheFirstStep) {
    for (const float quiet : {60.0f, 63.5f, 70.0f}) {
        rebuild();
        start({quiet});
        // Adding 0.5 makes the cast round to the nearest frame: 63.5 s gives 635 even if the
        // product falls slightly short.
        frames(int(quiet * 10.0f + 0.5f));
        EXPECT_EQ(fog().fogStartDistance, 3.0f) << "quiet " << quiet;
        EXPECT_EQ(g->m_主光源1->intensity, 1.35f) << "quiet " << quiet;
        frames(1);
        EXPECT_NEAR(fog().fogStartDistance, 2.858634f, kNear) << "quiet " << quiet;
        EXPECT_NEAR(g->m_主光源1->intensity, 1.2227865f, kNear) << "quiet " << quiet;
    }
}

TEST_F(DarkPhase, FollowsTheSineCurvesStepByStep) {
    struct Case {
        int i;
        float main, ball, fogStart;
    };
    start({60});
    int at = 600;  // frame of step 0
    frames(at);
    // The values follow curves over 200 steps: main light 1.35 - 4.05 * sin(2 * pi * i / 200),
    // ball lights 15 * sin(pi * i / 200), fog start 3 - 9 * sin(pi * i / 200). At i = 50 that
    // gives 1.35 - 4.05 = -2.7 and 15 * 0.7071 = 10.6066. The main light dips and then overshoots,
    // while the other two swing once and turn at step 100.
    for (const Case c : {Case{1, 1.2227865f, 0.2356096f, 2.858634f}, Case{50, -2.7f, 10.606595f, -3.363957f},
                         Case{100, 1.35f, 15.0f, -6.0f}, Case{150, 5.4f, 10.606623f, -3.363974f},
                         Case{200, 1.35f, 0.0f, 3.0f}}) {
        // Advances only by the gap between cases: from step 1 to step 50 it is 49 frames.
        frames(600 + c.i - at);
        at = 600 + c.i;
        expectLights(c.main, c.ball, c.fogStart, "step " + std::to_string(c.i));
    }
}

TEST_F(DarkPhase, KeepsTheLastStepThroughTheNextQuietSpell) {
    start({60, 70});
    frames(800);  // step 200
    EXPECT_EQ(draws().size(), 1u);
    frames(1);  // the phase is over: the next quiet spell is drawn
    ASSERT_EQ(draws().size(), 2u);
    EXPECT_EQ(draws()[1].a, 60.0f);
    EXPECT_EQ(draws()[1].b, 70.0f);
    // The 70 s spell began on frame 801, so step 0 falls on frame 1501. The values of step 200
    // equal the normal ones, since the curves end where they began.
    frames(700);  // step 0 of the second phase
    expectLights(1.35f, 0, 3, "through the second quiet spell");
    frames(1);
    expectLights(1.2227865f, 0.2356096f, 2.858634f, "step 1 of the second phase");
}

TEST_F(DarkPhase, RestartingByNameBeginsAgainFromNormalLight) {
    start({60, 60});
    frames(650);  // step 50: the main light is at its darkest
    snow->play();
    g->stopRoutine("定时变暗2");
    g->startRoutine("定时变暗2");
    // No frame has run since the restart, so the normal values must be set within the start call
    // itself.
    expectLights(1.35f, 0, 3, "after the restart");
    EXPECT_TRUE(snow->isStopped());
    // A count of 1 shows that the old run has ended and does not go on beside the new one.
    EXPECT_EQ(world->routines().count(*g, "定时变暗2"), 1u);
    frames(600);
    expectLights(1.35f, 0, 3, "a full quiet spell after the restart");
    frames(1);
    expectLights(1.2227865f, 0.2356096f, 2.858634f, "step 1 after the restart");
}

namespace {
class CrossFade : public AtmosphereFixture {
protected:
    // Appends to the controller's list, so the order of the calls decides which ramp is first.
    渐变参数控制器& ramp() {
        auto& r = world->createObject("渐变").addComponent<渐变参数控制器>();
        g->m_主光源列表.emplace_back(&r);
        return r;
    }
    // Compares exactly, because the cross-fade sets these values outright and not along a curve.
    void expectBallLightsAndFog(float ball, float fogStart, const std::string& when) {
        for (Light* l : {g->m_球光源.get(), g->m_球光源2.get(), g->m_球光源3.get()})
            EXPECT_EQ(l->intensity, ball) << when << ", " << l->object().name();
        EXPECT_EQ(fog().fogStartDistance, fogStart) << when;
    }
};
}  // namespace

TEST_F(CrossFade, AlternatesTwoRampsEveryFifteenSecondsAfterEight) {
    渐变参数控制器& first = ramp();
    渐变参数控制器& second = ramp();
    g->startRoutine("定时变暗");
    // The first change is due at 8 s, frame 80; until then the fixture's own 0.7 and 10 stand.
    frames(79);
    EXPECT_FALSE(first.m_启动);
    EXPECT_FALSE(second.m_启动);
    expectBallLightsAndFog(0.7f, 10, "before 8 s");
    frames(1);
    EXPECT_TRUE(first.m_启动 && second.m_启动);
    // The two speeds are always opposite here and swap every 150 frames: at frames 80, 230 and
    // 380. While the first ramp falls the ball lights are at 5 and the fog starts at 1; while it
    // rises they are at 0 and 3.
    EXPECT_EQ(first.m_变化速度, -0.5f);
    EXPECT_EQ(second.m_变化速度, 0.5f);
    expectBallLightsAndFog(5, 1, "at 8 s");
    frames(149);
    expectBallLightsAndFog(5, 1, "just before 23 s");
    frames(1);
    EXPECT_EQ(first.m_变化速度, 0.5f);
    EXPECT_EQ(second.m_变化速度, -0.5f);
    expectBallLightsAndFog(0, 3, "at 23 s");
    frames(150);
    EXPECT_EQ(first.m_变化速度, -0.5f);
    expectBallLightsAndFog(5, 1, "at 38 s");
}

TEST_F(CrossFade, ASingleRampEndsUpRising) {
    渐变参数控制器& only = ramp();
    g->startRoutine("定时变暗");
    frames(80);
    EXPECT_TRUE(only.m_启动);
    // With one ramp, the frame at 8 s already ends in the state that two ramps reach only at 23 s:
    // rising, ball lights at 0, fog start at 3.
    EXPECT_EQ(only.m_变化速度, 0.5f);
    expectBallLightsAndFog(0, 3, "at 8 s");
}

TEST_F(CrossFade, WithoutRampsLogsAndEnds) {
    g->startRoutine("定时变暗");
    // 20 s is well past the first change at 8 s, so the untouched lights and fog show that nothing
    // was still waiting to run.
    frames(200);
    EXPECT_EQ(world->routines().count(*g, "定时变暗"), 0u);
    EXPECT_TRUE(world->log().contains("定时变暗: no main-light ramps on 主逻辑"));
    expectBallLightsAndFog(0.7f, 10, "never");
}
