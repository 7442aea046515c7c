// The frame-rate display: the rate of each frame from its own frame time, shown while it is low.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "scenes/fps_display.h"
#include "support/world_fixture.h"

namespace {
// A frame time whose reciprocal, computed in float as the display does, is exactly this rate; 0
// when none is (58.5 and 59.5, say, are out of reach of a float frame time).
float exactFrameTime(float rate) {
    float lo = 1.0f / rate, hi = lo;
    for (int i = 0; i < 64; ++i) {
        if (1.0f / lo == rate) return lo;
        if (1.0f / hi == rate) return hi;
        lo = std::nextafter(lo, 0.0f);
        hi = std::nextafter(hi, 1.0f);
    }
    return 0;
}

class FrameRate : public WorldFixture {
protected:
    FrameRate() {
        SceneObject& o = world->createObject("FPS显示");
        text = &o.addComponent<Text>();
        fps.m_FPS显示文本 = text;
    }
    FPS显示& fps = world->createObject("FPS").addComponent<FPS显示>();
    Text* text = nullptr;
};
}  // namespace

TEST_F(FrameRate, ShowsTheRateOfTheFrameWhileItIsLow) {
    struct Case {
        float frameTime;  // seconds
        bool autoHide;
        double fps;
        const char* shown;
    };
    const Case cases[] = {
        {1.0f / 60, true, 60, ""},
        {1.0f / 60, false, 60, "60"},
        {1.0f / 45, true, 45, "45"},
        {0.5f, true, 2, "2"},
        {1.0f / 58, true, 58, "58"},
        {1.0f / 59, true, 59, ""},  // either side of auto-hide
        {1.0f / 59, false, 59, "59"},
        {1.0f / 58.5f, true, 58, "58"},           // 58.4999962: below the half
        {exactFrameTime(44.5f), true, 44, "44"},  // ties go to the even neighbour
        {exactFrameTime(45.5f), true, 46, "46"},
        {exactFrameTime(2.5f), true, 2, "2"},
        {exactFrameTime(63.5f), false, 64, "64"},
    };
    for (const Case& c : cases) {
        ASSERT_GT(c.frameTime, 0) << "no float frame time gives that rate exactly";
        fps.m_自动隐藏 = c.autoHide;
        text->text = "stale";
        world->step(c.frameTime);
        EXPECT_EQ(fps.m_FPS, c.fps) << "frame time " << c.frameTime;
        EXPECT_EQ(text->text, c.shown) << "frame time " << c.frameTime << (c.autoHide ? ", auto-hide" : "");
    }
}

TEST_F(FrameRate, FollowsASingleSlowFrameAtOnce) {
    step(30, 1.0f / 60);
    EXPECT_EQ(fps.m_FPS, 60);
    world->step(1.0f / 30);
    EXPECT_EQ(fps.m_FPS, 30);
    EXPECT_EQ(text->text, "30");
    world->step(1.0f / 60);
    EXPECT_EQ(fps.m_FPS, 60);
    EXPECT_EQ(text->text, "");
}

TEST_F(FrameRate, AFrameOfNoTimeKeepsTheLastRate) {
    world->step(1.0f / 45);
    world->step(0.0f);
    EXPECT_EQ(fps.m_FPS, 45);
    EXPECT_EQ(text->text, "45");
}

TEST_F(FrameRate, MeasuresWithoutAText) {
    fps.m_FPS显示文本.reset();
    world->step(1.0f / 45);
    EXPECT_EQ(fps.m_FPS, 45) << "the crumble routine reads the rate whether or not it is shown";
}
