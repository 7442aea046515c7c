// The light ramp: steady change while running, the light following, and the stop one step past
// either bound without clamping.
#include <gtest/gtest.h>

#include "atmosphere/ramp.h"
#include "platform/render/light.h"
#include "support/world_fixture.h"

namespace {
// Drives the ramp controller through world frames of 0.1 s and checks its value, the linked light
// and the running flag together. The fixture puts both components on one object and links them; a
// test then sets value and bounds, starts the ramp with 变化 at a rate per second and steps the
// world.
class Ramp : public WorldFixture {
protected:
    Ramp() {
        SceneObject& o = world->createObject("主光源");
        light = &o.addComponent<Light>();
        // Differs from the ramp values used below, so a light the ramp has not written to is
        // recognisable.
        light->intensity = 0.9f;
        ramp = &o.addComponent<渐变参数控制器>();
        ramp->m_关联灯光 = *light;
    }
    Light* light = nullptr;
    渐变参数控制器* ramp = nullptr;
};
}  // namespace

TEST_F(Ramp, RunsUntilOneStepPastABound) {
    struct Case {
        const char* what;
        float value, min, max, rate;
        int frames;
        float expected;
        bool running;
    };
    // At 0.5 per second a frame moves the value by 0.05. The falling case reaches 0.05 after 19
    // frames, passes the floor of 0.025 on the 20th and ignores the other ten. The last case shows
    // that the bound is tested after the step: -0.05 becomes 0, which is inside.
    for (const Case c : {Case{"equal bounds stop after the first step", 0, 0, 0, 0.5f, 3, 0.05f, false},
                         Case{"rising inside the bounds", 0, 0, 1, 0.5f, 10, 0.5f, true},
                         Case{"falling ends below the floor", 1, 0.025f, 1.35f, -0.5f, 30, 0.0f, false},
                         Case{"rising from beyond the floor", -0.05f, 0, 1.35f, 0.5f, 1, 0.0f, true}}) {
        ramp->m_当前值 = c.value;
        ramp->m_最小值 = c.min;
        ramp->m_最大值 = c.max;
        ramp->变化(c.rate);
        step(c.frames, 0.1f);
        EXPECT_NEAR(ramp->m_当前值, c.expected, 1e-5f) << c.what;
        EXPECT_EQ(light->intensity, ramp->m_当前值) << c.what;
        EXPECT_EQ(ramp->m_启动, c.running) << c.what;
        EXPECT_EQ(ramp->m_变化速度, c.rate) << c.what;
        ramp->m_启动 = false;
    }
}

TEST_F(Ramp, StandsStillAndLeavesTheLightAloneUntilStarted) {
    ramp->m_当前值 = 0.3f;
    ramp->m_最大值 = 1;
    step(10, 0.1f);
    EXPECT_EQ(ramp->m_当前值, 0.3f);
    EXPECT_EQ(light->intensity, 0.9f);
    EXPECT_FALSE(ramp->m_启动);
}

TEST_F(Ramp, RampsItsValueWithoutALight) {
    ramp->m_关联灯光 = {};
    ramp->m_最大值 = 1;
    ramp->变化(0.5f);
    step(4, 0.1f);
    EXPECT_NEAR(ramp->m_当前值, 0.2f, 1e-5f);
    EXPECT_TRUE(world->log().lines().empty());
}
