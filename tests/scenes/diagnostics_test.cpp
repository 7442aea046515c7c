// The smaller diagnostics the scene can attach: the speed control, the camera anchor and the
// start-up logo's fade.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "scenes/camera_anchor.h"
#include "scenes/logo_fade.h"
#include "scenes/speed_control.h"
#include "support/world_fixture.h"

namespace {
class Diagnostics : public WorldFixture {};
}  // namespace

TEST_F(Diagnostics, SpeedControlSetsItsResolutionAndSmoothsTheFrameTime) {
    auto& sc = world->createObject("速度控制").addComponent<速度控制>();
    step(10, 0.02f);
    EXPECT_EQ(world->screen().resolutionWidth(), 720);
    EXPECT_EQ(world->screen().resolutionHeight(), 1280);
    EXPECT_TRUE(world->screen().fullScreen());
    // A tenth of the way each frame: 1 - 0.9^10 of the distance after 10 frames.
    EXPECT_NEAR(sc.deltaTime, 0.02f * (1 - std::pow(0.9f, 10)), 1e-6f);
    // 1 - 0.9^10 is about 0.651, so ten frames cover roughly two thirds of the way, within the
    // 0.02 allowed here.
    EXPECT_NEAR(sc.deltaTime / 0.02f, 2.0f / 3, 0.02f);
    EXPECT_EQ(sc.x, 10);
    EXPECT_NEAR(sc.累计时间, 0.2f, 1e-6f);
}

TEST_F(Diagnostics, SpeedControlPreparesItsLabelFromTheScreenHeight) {
    struct Case {
        int height, labelHeight, fontSize;
    };
    auto& sc = world->createObject("速度控制").addComponent<速度控制>();
    // After 300 frames the remaining distance, 0.9^300, is negligible, so the label shows the full
    // 20.0 ms and 1 / 0.02 = 50 fps.
    step(300, 0.02f);
    // The label is a tenth of the screen height and the font a twentieth, both rounded down: 1919
    // gives 191 and 95, and 99 gives 9 and 4.
    for (const Case c : {Case{1920, 192, 96}, Case{1919, 191, 95}, Case{99, 9, 4}}) {
        world->screen().setSize(540, c.height);
        world->runGui();
        const auto& l = sc.preparedLabel();
        EXPECT_EQ(l.width, 540);
        EXPECT_EQ(l.height, c.labelHeight) << "height " << c.height;
        EXPECT_EQ(l.fontSize, c.fontSize) << "height " << c.height;
        EXPECT_EQ(l.text, "20.0 ms (50 fps)");
    }
}

TEST_F(Diagnostics, CameraAnchorKeepsTheStartingHeight) {
    SceneObject& rig = world->createObject("rig");
    rig.transform().setPosition(Vec3(0, 1, 0));
    SceneObject& cam = world->createObject("cam", &rig);
    cam.transform().setLocalPosition(Vec3(0, 3.5f, 0));
    auto& anchor = cam.addComponent<主摄像机控制>();
    step();
    // The world height, 1 from the rig plus 3.5 local. Raising the rig to 10 puts the camera at
    // 13.5, which the anchor must not pick up.
    EXPECT_FLOAT_EQ(anchor.m_Y偏移量, 4.5f);
    rig.transform().setPosition(Vec3(0, 10, 0));
    step();
    EXPECT_FLOAT_EQ(anchor.m_Y偏移量, 4.5f) << "taken once, on the first frame";
}

TEST_F(Diagnostics, TheLogoStaysThenFadesThenHides) {
    SceneObject& logo = world->createObject("logotest");
    Text& text = logo.addComponent<Text>();
    // Not 1, so the test shows that the fade scales the text's own alpha: half way gives 0.4, not
    // 0.5.
    text.color.a = 0.8f;
    auto& fade = logo.addComponent<标志淡出>();
    fade.m_标志文本 = text;
    fade.m_停留时间 = 1.0f;
    fade.m_淡出时间 = 1.0f;
    // Quarter seconds add up exactly in binary, so the limits fall on whole frames: 0.75 s is
    // still the stay, 1.5 s is half the fade, and 2 s ends it.
    step(3, 0.25f);
    EXPECT_FLOAT_EQ(text.color.a, 0.8f);
    step(3, 0.25f);
    EXPECT_FLOAT_EQ(text.color.a, 0.4f) << "half way through the fade";
    step(1, 0.25f);
    EXPECT_TRUE(logo.activeSelf());
    step(1, 0.25f);
    EXPECT_FALSE(logo.activeSelf());
}
