// The window honours the game's frame-rate and resolution settings: a small scene in a real window
// (under a virtual display when there is none), timed by the wall clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/window_app.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "support/virtual_display.h"

namespace {
using Clock = std::chrono::steady_clock;

// A camera looking at one lit square.
void buildScene(World& w) {
    SceneObject& camera = w.createObject("camera");
    camera.addComponent<Camera>();
    camera.transform().setLocalPosition({0, 0, -3});
    w.createObject("sun").addComponent<Light>();
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh->normals.assign(4, Vec3(0, 0, -1));
    mesh->indices = {0, 1, 2, 0, 2, 3};
    auto& r = w.createObject("square").addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.material = std::make_shared<Material>("square", Color{0.8f, 0.3f, 0.2f, 1});
}

struct WindowRun {
    std::vector<Clock::time_point> swaps;  // when each frame was reported
    FrameReport last;
};

// Runs the scene for some frames with the game's settings applied on the first frame.
WindowRun runWindow(int frames, int fps, int resolutionWidth, bool widerThanWindow = false) {
    World w;
    w.registerScene("square", buildScene);
    WindowConfig config;
    config.scene = "square";
    config.maxFrames = frames;
    config.pacing = WindowConfig::Pacing::Always;
    config.printTimes = false;
    config.targetWiderThanWindow = widerThanWindow;
    config.onFrame = [&](World& world, int frame) {
        if (frame > 0) return;
        world.screen().setTargetFrameRate(fps);
        world.screen().setResolution(resolutionWidth, resolutionWidth * 16 / 9, true);
    };
    WindowRun run;
    config.onReport = [&](const FrameReport& r) {
        run.swaps.push_back(Clock::now());
        run.last = r;
    };
    std::string err;
    EXPECT_EQ(runWindowed(w, config, err), WindowResult::Closed) << err;
    return run;
}
}  // namespace

TEST(WindowSettings, TheTargetFrameRatePacesTheWindow) {
    TOWERHOP_NEEDS_DISPLAY();
    for (int fps : {30, 60}) {
        constexpr int kSettle = 10;  // the first frames load the scene and build the font
        const WindowRun run = runWindow(kSettle + 2 * fps + 1, fps, 540);
        ASSERT_EQ(run.swaps.size(), size_t(kSettle + 2 * fps + 1));
        const double seconds = std::chrono::duration<double>(run.swaps.back() - run.swaps[kSettle]).count();
        const double measured = double(run.swaps.size() - 1 - kSettle) / seconds;
        EXPECT_NEAR(measured, fps, fps * 0.1) << "over " << seconds << " s";
    }
}

TEST(WindowSettings, TheSceneIsDrawnAtTheAskedResolution) {
    TOWERHOP_NEEDS_DISPLAY();
    struct Case {
        int asked;
        bool widerThanWindow;
        int width, height;
    };
    // The window is 540 x 960: a smaller target is scaled up; its own size is copied as it is; a
    // larger one is drawn only when supersampling is allowed, and is the window's size otherwise.
    for (const Case c : {Case{480, false, 480, 853}, Case{540, false, 540, 960}, Case{720, false, 540, 960},
                         Case{1080, false, 540, 960}, Case{720, true, 720, 1280}}) {
        const WindowRun run = runWindow(3, 0, c.asked, c.widerThanWindow);
        EXPECT_EQ(run.last.targetWidth, c.width)
            << "asked " << c.asked << (c.widerThanWindow ? " wider" : "");
        EXPECT_EQ(run.last.targetHeight, c.height)
            << "asked " << c.asked << (c.widerThanWindow ? " wider" : "");
    }
}

TEST(WindowSettings, TheWindowGoesFullScreenOnlyWhenThePlayerAsks) {
    TOWERHOP_NEEDS_DISPLAY();
    struct Case {
        bool playerAsks;
        int width;  // of the drawable after a few frames: the window's, or the 1080-wide screen's
    };
    for (const Case c : {Case{false, 540}, Case{true, 1080}}) {
        World w;
        w.registerScene("square", buildScene);
        WindowConfig config;
        config.scene = "square";
        // The window system answers a resize in its own time, slowly on a loaded machine: the run
        // waits for its answer, the screen's size moving off the window's, however long that takes
        // (a minute of the clock only ends a run the window system never answers); the window left
        // alone is looked at for sixty frames.
        config.maxFrames = c.playerAsks ? 100000 : 60;
        config.pacing = WindowConfig::Pacing::Always;
        config.printTimes = false;
        int width = 0;
        config.onFrame = [&](World& world, int frame) {
            // The game's resolution request always says full screen; only the player's choice counts.
            if (frame == 0) world.screen().setResolution(540, 960, true);
            if (frame == 0 && c.playerAsks) world.screen().setWindowFullScreen(true);
            width = world.screen().width();
        };
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        if (c.playerAsks)
            config.finished = [&](World&) {
                return width != 540 || std::chrono::steady_clock::now() > giveUp;
            };
        std::string err;
        ASSERT_EQ(runWindowed(w, config, err), WindowResult::Closed) << err;
        EXPECT_EQ(width, c.width) << (c.playerAsks ? "asked" : "not asked");
    }
}
