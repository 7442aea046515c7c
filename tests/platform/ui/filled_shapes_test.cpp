// The window fills each canvas shape solid and once over: a rounded panel, a disc and a bar come
// out their colour at every pixel inside, a half see-through panel exactly half over the
// background (a pixel drawn twice would be darker, a hole black), and a hidden or fully
// transparent picture draws nothing. An opaque panel leaves out what lies wholly under it, and
// only that: a badge reaching out from under it and a label on it still show.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/window_app.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "support/black_canvas.h"
#include "support/virtual_display.h"

namespace fs = std::filesystem;

namespace {
constexpr int kWidth = 270, kHeight = 480;  // a quarter of the reference canvas
constexpr float kScale = 0.25f;             // window pixels per reference unit

enum class Form { Panel, Disc, Bar };
struct Shape {
    const char* what;
    Form form;
    Vec2 centre, size;  // reference units, from the canvas's centre
    Color color;
    bool shown = true;
    Color expected{};  // what the pixels inside must be (the background where nothing shows)
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {"a rounded panel", Form::Panel, {-250, 600}, {440, 240}, {1, 0.5f, 0, 1}, true, {1, 0.5f, 0, 1}},
        {"a disc", Form::Disc, {250, 600}, {300, 300}, {0, 1, 0, 1}, true, {0, 1, 0, 1}},
        {"a half-filled bar", Form::Bar, {0, 250}, {800, 60}, {0, 0.5f, 1, 1}, true, {0, 0.5f, 1, 1}},
        {"a half see-through panel",
         Form::Panel,
         {0, -100},
         {900, 400},
         {1, 1, 1, 0.5f},
         true,
         {0.5f, 0.5f, 0.5f, 1}},
        {"a fully transparent panel",
         Form::Panel,
         {-250, -600},
         {400, 300},
         {1, 1, 1, 0},
         true,
         {0, 0, 0, 1}},
        {"a hidden panel", Form::Panel, {250, -600}, {400, 300}, {1, 1, 1, 1}, false, {0, 0, 0, 1}},
    };
    return all;
}

void buildShapes(World& world) {
    SceneObject& root = blackCanvas(world);
    for (const Shape& s : shapes()) {
        SceneObject& o = world.createObject(s.what, &root);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchoredPosition = s.centre;
        rt.size = s.size;
        auto& img = o.addComponent<Image>();
        img.color = s.color;
        if (s.form == Form::Disc) img.sprite = std::make_shared<Sprite>("disc", Sprite::Shape::Circle);
        if (s.form == Form::Bar) {
            img.fill = Image::Fill::Horizontal;
            img.fillAmount = 0.5f;
        }
        o.setActive(s.shown);
    }
}

// Whether window pixel (x, y) lies inside the shape's drawn part, `margin` pixels clear of its edge
// (inside when margin > 0, outside when margin < 0).
bool clearlyInside(const Shape& s, float x, float y, float margin) {
    const Vec2 c{kWidth * 0.5f + s.centre.x * kScale, kHeight * 0.5f - s.centre.y * kScale};
    Vec2 half = s.size * kScale * 0.5f;
    Vec2 p{x + 0.5f - c.x, y + 0.5f - c.y};
    if (s.form == Form::Disc) return glm::length(p) < std::min(half.x, half.y) - margin;
    if (s.form == Form::Bar) {  // the left half, rounded by its height
        half.x *= 0.5f;
        p.x += half.x;
    }
    // A rounded rectangle, whatever its corners: the box shrunk by its corner radius, then grown
    // back round.
    const float radius = std::min(s.form == Form::Bar ? half.y : 24 * kScale, std::min(half.x, half.y));
    const Vec2 q = glm::max(glm::abs(p) - (half - radius), Vec2(0));
    return glm::length(q) < radius - margin;
}
}  // namespace

TEST(FilledShapes, EachShapeIsSolidDrawnOnceAndWhatDoesNotShowDrawsNothing) {
    TOWERHOP_NEEDS_DISPLAY();
    World w;
    w.registerScene("shapes", buildShapes);
    WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.scene = "shapes";
    config.maxFrames = 3;
    config.printTimes = false;
    config.screenshot =
        (fs::temp_directory_path() / ("towerhop-" + std::to_string(getpid()) + "-filled-shapes.png"))
            .string();
    std::string err;
    ASSERT_EQ(runWindowed(w, config, err), WindowResult::Closed) << err;
    int pw = 0, ph = 0, n = 0;
    unsigned char* data = stbi_load(config.screenshot.c_str(), &pw, &ph, &n, 3);
    ASSERT_TRUE(data);
    ASSERT_EQ(pw, kWidth);
    for (const Shape& s : shapes()) {
        int inside = 0, wrong = 0, spilled = 0;
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                const unsigned char* p = data + (size_t(y) * size_t(pw) + size_t(x)) * 3;
                if (clearlyInside(s, float(x), float(y), 2)) {
                    ++inside;
                    const float want[3] = {s.expected.r, s.expected.g, s.expected.b};
                    for (int k = 0; k < 3; ++k)
                        if (std::abs(int(p[k]) - int(std::lround(want[k] * 255))) > 2) {
                            ++wrong;
                            break;
                        }
                } else if (!clearlyInside(s, float(x), float(y), -2) &&
                           clearlyInside(s, float(x), float(y), -12)) {
                    spilled += p[0] + p[1] + p[2] > 0;  // just outside: the background, black
                }
            }
        EXPECT_GT(inside, 100) << s.what;
        EXPECT_EQ(wrong, 0) << s.what << ": pixels inside not its colour";
        EXPECT_EQ(spilled, 0) << s.what << ": pixels drawn beyond its edge";
    }
    stbi_image_free(data);
    fs::remove(config.screenshot);
}

namespace {
// An opaque panel with a chip wholly under it, a badge half out from under its right edge, and a
// label on it; `withChip` false leaves the chip out.
struct Covered {
    std::vector<unsigned char> rgb;
    long long uiFragments = -1;  // the last frame's
};

Covered paintCovered(bool withChip) {
    World w;
    w.registerScene("covered", [withChip](World& world) {
        SceneObject& root = blackCanvas(world);
        const auto add = [&](const char* name, Vec2 centre, Vec2 size, Color colour, bool disc) {
            SceneObject& o = world.createObject(name, &root);
            auto& rt = o.addComponent<RectTransform>();
            rt.anchoredPosition = centre;
            rt.size = size;
            auto& img = o.addComponent<Image>();
            img.color = colour;
            if (disc) img.sprite = std::make_shared<Sprite>("disc", Sprite::Shape::Circle);
        };
        if (withChip) add("chip", {0, 200}, {200, 100}, {1, 0, 0, 1}, false);
        add("badge", {400, -200}, {200, 200}, {0, 1, 0, 1}, true);
        add("panel", {0, 0}, {800, 800}, {0.2f, 0.2f, 0.6f, 1}, false);
        add("label", {0, -200}, {300, 100}, {1, 1, 0, 1}, false);
    });
    Covered out;
    WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.scene = "covered";
    config.maxFrames = 3;
    config.printTimes = false;
    config.countFragments = true;
    config.onReport = [&](const FrameReport& r) { out.uiFragments = r.uiFragments; };
    config.screenshot =
        (fs::temp_directory_path() / ("towerhop-" + std::to_string(getpid()) + "-covered.png")).string();
    std::string err;
    EXPECT_EQ(runWindowed(w, config, err), WindowResult::Closed) << err;
    int pw = 0, ph = 0, n = 0;
    if (unsigned char* data = stbi_load(config.screenshot.c_str(), &pw, &ph, &n, 3)) {
        out.rgb.assign(data, data + size_t(pw) * size_t(ph) * 3);
        stbi_image_free(data);
    }
    fs::remove(config.screenshot);
    return out;
}

// The pixel at a canvas point (reference units from the centre), as 0xRRGGBB.
unsigned pixelAt(const Covered& c, Vec2 canvas) {
    const int x = int(kWidth * 0.5f + canvas.x * kScale), y = int(kHeight * 0.5f - canvas.y * kScale);
    const unsigned char* p = c.rgb.data() + (size_t(y) * size_t(kWidth) + size_t(x)) * 3;
    return unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
}
}  // namespace

TEST(FilledShapes, AnOpaquePanelLeavesOutOnlyWhatLiesWhollyUnderIt) {
    TOWERHOP_NEEDS_DISPLAY();
    const Covered with = paintCovered(true), without = paintCovered(false);
    ASSERT_EQ(with.rgb.size(), size_t(kWidth) * kHeight * 3);
    ASSERT_EQ(with.rgb, without.rgb) << "the chip under the panel does not show";
    EXPECT_EQ(pixelAt(with, {0, 200}), 0x333399u) << "the panel over the chip";
    EXPECT_EQ(pixelAt(with, {460, -200}), 0x00FF00u) << "the badge's part beyond the panel";
    EXPECT_EQ(pixelAt(with, {0, -200}), 0xFFFF00u) << "the label on the panel";
    if (with.uiFragments < 0) GTEST_SKIP() << "the driver counts no fragments";
    EXPECT_EQ(with.uiFragments, without.uiFragments) << "the hidden chip is not rasterised";
}
