// Which lights a frame uses, and the exposure that keeps a bright key light readable.
#include "platform/render/light_rig.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/frustum.h"

namespace {
// A camera at the origin looking along +z, 60 degrees high, square, 0.1 to 100 deep.
Frustum view() {
    // The LH_NO projection is left-handed with clip depth from -1 to 1, so +z lies ahead and
    // Frustum must read its planes from that same range. At depth z the view reaches z * tan(30°)
    // to each side: about 5.77 at z = 10.
    return Frustum(glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.1f, 100.0f));
}

SceneLight sun(float intensity, Color c = {1, 1, 1, 1}) {
    // For a directional light the vector is a direction and the range is passed as 0; for a point
    // light, below, the same argument is its position.
    return LightRig::fromLight(true, {0, -1, 0}, c, intensity, 0);
}
SceneLight point(Vec3 at, float range) {
    return LightRig::fromLight(false, at, {1, 1, 1, 1}, 1, range);
}
}  // namespace

TEST(Frustum, KeepsSpheresThatReachIntoTheView) {
    struct Case {
        Vec3 centre;
        float radius;
        bool touches;
        const char* what;
    };
    const Frustum f = view();
    // The right edge at z = 10 is 5.77, so a centre at x = 6.3 lies (6.3 - 5.77) * cos(30°), about
    // 0.46, outside the plane, less than its radius of 1. The large sphere is about 21 outside the
    // bottom plane, within its radius of 25.
    for (const Case c :
         {Case{{0, 0, 10}, 1, true, "straight ahead"}, Case{{0, 0, -5}, 1, false, "behind the camera"},
          Case{{0, 0, 150}, 1, false, "beyond the far plane"},
          Case{{20, 0, 10}, 1, false, "far to the right"},
          Case{{6.3f, 0, 10}, 1, true, "straddling the right edge"},
          Case{{0, -30, 10}, 25, true, "large, its top in view"}}) {
        EXPECT_EQ(f.touches(c.centre, c.radius), c.touches) << c.what;
    }
}

TEST(LightRig, DrawsTheTwoStrongestDirectionalLightsSoACrossFadeShows) {
    LightRig rig;
    rig.choose({sun(0.2f), sun(-1.0f), sun(1.35f), sun(0.7f)}, Vec3(0.3f), view());
    ASSERT_EQ(rig.directional().size(), 2u) << "the negative one is off; the weakest is left out";
    // White light makes radiance.x equal the intensity, and the strongest comes first whatever the
    // input order.
    EXPECT_FLOAT_EQ(rig.directional()[0].radiance.x, 1.35f);
    EXPECT_FLOAT_EQ(rig.directional()[1].radiance.x, 0.7f);
}

TEST(LightRig, UsesOnlyPointLightsThatReachTheViewAndEachDraw) {
    LightRig rig;
    rig.choose({point({0, 0, 10}, 2), point({0, 0, -20}, 2), point({3, 0, 10}, 2)}, Vec3(0.3f), view());
    ASSERT_EQ(rig.points().size(), 2u) << "the light behind the camera reaches nothing drawn";
    // Mask bits follow the chosen list, so the third input light takes bit 1 once the one behind
    // is dropped. This draw is 3.16 from it, past 2 + 0.5.
    EXPECT_EQ(rig.pointMask({0, 0, 11}, 0.5f), 0b01) << "beside the first light only";
    EXPECT_EQ(rig.pointMask({1.5f, 0, 10}, 0.5f), 0b11) << "between both";
    EXPECT_EQ(rig.pointMask({0, 10, 10}, 0.5f), 0) << "out of both lights' reach";
}

TEST(LightRig, ExposureComesDownForABrightKeyAndNeverUndoesADarkPhase) {
    // The routines' key light runs from -2.7 through 1.35 (normal) to 5.4 at the peak; in the
    // scene's warm colour and cool ambient.
    const Color warm{0.6f, 0.57f, 0.52f, 1};
    const Vec3 ambient(0.27f, 0.29f, 0.38f);
    auto exposureAt = [&](float intensity) {
        LightRig rig;
        rig.choose({sun(intensity, warm)}, ambient, view());
        return rig.exposure();
    };
    EXPECT_NEAR(exposureAt(1.35f), 1.0f, 0.05f) << "the designed look is kept";
    // 5.4 is four times 1.35, so the two bounds below hold the peak exposure between 0.3 and 0.5.
    const float peak = exposureAt(5.4f);
    EXPECT_LT(peak, 0.5f) << "four times the light must not clip to white";
    EXPECT_GT(peak * 4.0f, 1.2f) << "yet the flash still reads brighter than normal";
    EXPECT_FLOAT_EQ(exposureAt(-2.7f), exposureAt(0.0f)) << "a negative light is a light off";
    EXPECT_LE(exposureAt(-2.7f), 1.5f) << "the dark phase stays dark";
}
