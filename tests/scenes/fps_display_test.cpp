// The frame-rate display: the frames of the last second of frame times.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "scenes/fps_display.h"
#include "support/world_fixture.h"

namespace {
class FrameRate : public WorldFixture {
protected:
    FPS显示& fps = world->createObject("FPS显示").addComponent<FPS显示>();
};
}  // namespace

TEST_F(FrameRate, CountsTheFramesOfTheLastSecond) {
    struct Case {
        float frameTime;
        double rate;
    };
    for (const Case c : {Case{1.0f / 60, 60}, Case{1.0f / 45, 45}, Case{0.02f, 50}, Case{0.5f, 2}}) {
        for (int i = 0; i < 120; ++i) world->step(c.frameTime);
        EXPECT_EQ(fps.m_FPS, c.rate) << "frame time " << c.frameTime;
    }
}

TEST_F(FrameRate, FollowsASlowdownWithinASecond) {
    for (int i = 0; i < 60; ++i) world->step(1.0f / 60);
    for (int i = 0; i < 15; ++i) world->step(1.0f / 30);
    EXPECT_GT(fps.m_FPS, 30);
    EXPECT_LT(fps.m_FPS, 60);
    for (int i = 0; i < 15; ++i) world->step(1.0f / 30);
    EXPECT_EQ(fps.m_FPS, 30);
}
