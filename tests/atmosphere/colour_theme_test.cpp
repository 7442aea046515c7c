// Colours from hue, saturation and brightness, random colours drawn in a fixed order, and the
// theme that repaints the backdrop, the fog, the plates and the column.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <limits>

#include "atmosphere/atmosphere_fixture.h"
#include "atmosphere/color_conversion_helper.h"
#include "platform/core/random.h"

namespace {
// Takes channels in 256ths, the scale of the conversion's results: a full channel is 255 / 256,
// about 0.996, and not 1.
Color steps(int r, int g, int b) {
    return {float(r) / 256, float(g) / 256, float(b) / 256, 1};
}

// Compares the channels with gtest's float tolerance but ignores the wanted alpha: the result must
// be exactly opaque.
void expectColour(const Color& got, const Color& want, const std::string& what) {
    EXPECT_FLOAT_EQ(got.r, want.r) << what;
    EXPECT_FLOAT_EQ(got.g, want.g) << what;
    EXPECT_FLOAT_EQ(got.b, want.b) << what;
    EXPECT_EQ(got.a, 1.0f) << what;
}
}  // namespace

TEST(HSBtoRGB, ConvertsEverySectorInWholeStepsOfOne256th) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // The first eight cases go round the hue circle in eighths. Hue 0.125 is 0.75 of the way
    // through the first of six sectors, so green is 0.75 * 255 = 191.25, kept as 191. Half of 255
    // is 127.5 and rounds up to 128. With no saturation the hue has no effect and the result is
    // grey.
    for (const Case c : {
             Case{0, 1, 1, steps(255, 0, 0)},
             Case{0.125f, 1, 1, steps(255, 191, 0)},
             Case{0.25f, 1, 1, steps(128, 255, 0)},
             Case{0.375f, 1, 1, steps(0, 255, 64)},
             Case{0.5f, 1, 1, steps(0, 255, 255)},
             Case{0.625f, 1, 1, steps(0, 64, 255)},
             Case{0.75f, 1, 1, steps(128, 0, 255)},
             Case{0.875f, 1, 1, steps(255, 0, 191)},
             Case{0, 0.5f, 1, steps(255, 128, 128)},
             Case{0.5f, 1, 0.5f, steps(0, 128, 128)},
             Case{0.3f, 0, 0.5f, {0.5f, 0.5f, 0.5f}},
             Case{0.9f, 0, 1, steps(255, 255, 255)},
             Case{0, 1, 0, steps(0, 0, 0)},
         }) {
        expectColour(ColorConversionHelper::HSBtoRGB(c.h, c.s, c.v), c.rgb,
                     "hsb " + std::to_string(c.h) + " " + std::to_string(c.s) + " " + std::to_string(c.v));
    }
}

TEST(HSBtoRGB, OnlyTheHuesFractionCounts) {
    // The fraction is measured up from the next lower whole number, so -0.25 counts as -0.25 + 1 =
    // 0.75 and not as 0.25.
    for (const auto& [hue, same] : {std::pair{1.0f, 0.0f}, {3.0f, 0.0f}, {-0.25f, 0.75f}, {2.625f, 0.625f}})
        expectColour(ColorConversionHelper::HSBtoRGB(hue, 1, 1), ColorConversionHelper::HSBtoRGB(same, 1, 1),
                     "hue " + std::to_string(hue));
}

// A hue just below zero rounds its fraction up to a whole turn: sector 6, which has no colour.
TEST(HSBtoRGB, GivesBlackOutsideTheSixSectors) {
    // Floats just below 1 are about 6e-8 apart, so 1 - 1e-9 can only be stored as 1. NaN and
    // infinity have no fraction that could pick a sector.
    for (const float hue :
         {-1e-9f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        expectColour(ColorConversionHelper::HSBtoRGB(hue, 1, 1), steps(0, 0, 0),
                     "hue " + std::to_string(hue));
}

TEST(RandomColour, DrawsHueSaturationThenBrightnessInItsBand) {
    Random random;
    ScriptedRandom& s = random.script();
    // Hue 0.5 at full saturation is cyan; brightness 0.6 gives green and blue 0.6 * 255 = 153.
    s.push({0.5f, 1, 0.6f});
    expectColour(ColorConversionHelper::获取随机颜色(random, 0.5f, 0.9f), steps(0, 153, 153), "drawn");
    ASSERT_EQ(s.draws().size(), 3u);
    // Only the third draw uses the brightness limits passed in, so the recorded ranges show which
    // draw is which.
    const float ranges[3][2] = {{0, 1}, {0, 1}, {0.5f, 0.9f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(s.draws()[i].isInt) << "draw " << i;
        EXPECT_EQ(s.draws()[i].a, ranges[i][0]) << "draw " << i;
        EXPECT_EQ(s.draws()[i].b, ranges[i][1]) << "draw " << i;
    }
}

namespace {
class ColourTheme : public AtmosphereFixture {};
}  // namespace

TEST_F(ColourTheme, RepaintsBackdropFogPlatesAndColumnFromFourDraws) {
    // Four colours: backdrop, normal plates, fixed traps, moving traps.
    ScriptedRandom& scripted = script();
    // Each colour takes three numbers: hue, saturation, brightness. The backdrop's 0, 1, 0.5 is a
    // red at half brightness, which gives 128 after rounding.
    scripted.push({0, 1, 0.5f, 0.25f, 1, 1, 0.5f, 1, 1, 0.75f, 1, 1});
    const auto column = g->m_柱子材质;
    g->随机颜色();

    const auto& draws = scripted.draws();
    ASSERT_EQ(draws.size(), 12u);
    const float bands[4][2] = {{0.5f, 0.9f}, {0.85f, 1}, {0.85f, 1}, {0.85f, 1}};
    // Colour k owns draws 3k to 3k + 2, so the fixed traps, k = 2, use draws 6, 7 and 8. A draw
    // added or removed anywhere shifts all the later ones.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(draws[3 * k].b, 1.0f) << "hue of colour " << k;
        EXPECT_EQ(draws[3 * k + 1].b, 1.0f) << "saturation of colour " << k;
        EXPECT_EQ(draws[3 * k + 2].a, bands[k][0]) << "brightness of colour " << k;
        EXPECT_EQ(draws[3 * k + 2].b, bands[k][1]) << "brightness of colour " << k;
    }
    expectColour(g->m_背景板材质->color, steps(128, 0, 0), "backdrop");
    expectColour(fog().fogColor, g->m_背景板材质->color, "fog");
    expectColour(g->m_普通层板材质->color, steps(128, 255, 0), "normal plates");
    // Both traps keep their drawn colours because they are far from the plates: about 1.11 for the
    // fixed trap and 1.41 for the moving one.
    expectColour(g->m_固定陷阱层板材质->color, steps(0, 255, 255), "fixed traps");
    expectColour(g->m_移动陷阱层板材质->color, steps(128, 0, 255), "moving traps");
    expectColour(g->m_柱子材质->color, g->m_普通层板材质->color, "column");
    // The column keeps its own material and takes over only the colour. If it shared the plates'
    // material, a later change to either would show on both.
    EXPECT_EQ(g->m_柱子材质, column);
    EXPECT_NE(g->m_柱子材质, g->m_普通层板材质);
}

// A trap drawn too close to the plain plates is repainted in the bright hue farthest from them;
// one drawn far enough keeps its colour (the case above).
TEST_F(ColourTheme, ATrapDrawnLikeThePlainPlatesIsRepaintedToStandOut) {
    struct Case {
        const char* what;
        float hue, saturation, trapHue, trapSaturation;
    };
    for (auto c : {Case{"white plates, a white trap", 0, 0, 0.4f, 0},
                   Case{"red plates, a red trap", 0, 1, 0.02f, 0.9f},
                   Case{"pale green plates, a paler trap", 0.33f, 0.3f, 0.35f, 0.2f}}) {
        ScriptedRandom& scripted = script();
        // Same order of draws as above. The fixed trap gets a colour close to the plates and the
        // moving trap exactly theirs, so both have to be repainted.
        scripted.push(
            {0, 0, 0.5f, c.hue, c.saturation, 1, c.trapHue, c.trapSaturation, 1, c.hue, c.saturation, 1});
        g->随机颜色();
        const Color plain = g->m_普通层板材质->color;
        for (const Color& trap : {g->m_固定陷阱层板材质->color, g->m_移动陷阱层板材质->color}) {
            // Straight-line distance between the colours, without alpha. For white plates the
            // farthest fully saturated hues are pure red, green and blue, about 1.41 away, so a
            // limit of 1 leaves room even there.
            const float d = glm::distance(Vec3(trap.r, trap.g, trap.b), Vec3(plain.r, plain.g, plain.b));
            EXPECT_GT(d, 1.0f) << c.what;
            EXPECT_FLOAT_EQ(trap.a, 1) << c.what;
        }
    }
}

TEST_F(ColourTheme, LeavesEverythingAsItWasWhenAMaterialIsMissing) {
    // One missing material is enough to call off the whole repaint.
    g->m_移动陷阱层板材质.reset();
    ScriptedRandom& scripted = script();
    const Color before = g->m_背景板材质->color;
    g->随机颜色();
    // The materials are checked before the first draw, so a refused repaint uses up no random
    // numbers and leaves no part in a new colour.
    EXPECT_TRUE(scripted.draws().empty());
    expectColour(g->m_背景板材质->color, before, "backdrop");
    EXPECT_EQ(world->log().lines().size(), 1u);
}
