// The World's text scale reaches what the window draws: a canvas text and a 3D text come out that
// many times taller, their rects and the rest of the picture unchanged.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/window_app.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text3d.h"
#include "platform/ui/text_scale.h"
#include "support/black_canvas.h"
#include "support/virtual_display.h"

namespace fs = std::filesystem;

namespace {
constexpr int kWidth = 270, kHeight = 480;  // a quarter of the reference canvas

// Rows, top down, that hold a bright pixel, in the left (canvas text) or right (3D text) half.
struct Ink {
    int canvasRows = 0, worldRows = 0;
};

Ink inkAt(float factor) {
    World w;
    w.registerScene("words", [factor](World& world) {
        // A canvas text on the left half, a 3D text on the right: each alone in its half.
        SceneObject& root = blackCanvas(world);
        SceneObject& label = world.createObject("label", &root);
        auto& lr = label.addComponent<RectTransform>();
        lr.anchoredPosition = {-270, 0};
        lr.size = {500, 400};
        auto& t = label.addComponent<Text>();
        t.text = "HH";
        t.fontSize = 160;
        SceneObject& mark = world.createObject("mark");
        mark.transform().setLocalPosition({1.2f, 0, 0});
        auto& m = mark.addComponent<Text3D>();
        m.text = "HH";
        m.size = 1.0f;
        TextScale::of(world).factor = factor;
    });
    WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.scene = "words";
    config.maxFrames = 3;
    config.printTimes = false;
    config.screenshot = (fs::temp_directory_path() / ("towerhop-" + std::to_string(getpid()) +
                                                      "-text-scale-" + std::to_string(factor) + ".png"))
                            .string();
    std::string err;
    EXPECT_EQ(runWindowed(w, config, err), WindowResult::Closed) << err;
    int pw = 0, ph = 0, n = 0;
    unsigned char* data = stbi_load(config.screenshot.c_str(), &pw, &ph, &n, 3);
    Ink ink;
    if (!data) return ink;
    for (int y = 0; y < ph; ++y) {
        bool left = false, right = false;
        for (int x = 0; x < pw; ++x) {
            const unsigned char* p = data + (size_t(y) * size_t(pw) + size_t(x)) * 3;
            if (p[0] < 160 || p[1] < 160 || p[2] < 160) continue;
            (x < pw / 2 ? left : right) = true;
        }
        ink.canvasRows += left;
        ink.worldRows += right;
    }
    stbi_image_free(data);
    fs::remove(config.screenshot);
    return ink;
}
}  // namespace

TEST(TextScale, TheWindowDrawsTextsThatManyTimesTaller) {
    TOWERHOP_NEEDS_DISPLAY();
    const Ink normal = inkAt(1.0f);
    const Ink large = inkAt(1.25f);
    ASSERT_GT(normal.canvasRows, 10) << "the canvas text is drawn";
    ASSERT_GT(normal.worldRows, 10) << "the 3D text is drawn";
    EXPECT_NEAR(float(large.canvasRows) / float(normal.canvasRows), 1.25f, 0.08f);
    EXPECT_NEAR(float(large.worldRows) / float(normal.worldRows), 1.25f, 0.08f);
}
