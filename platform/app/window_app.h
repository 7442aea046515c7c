// platform/app/window_app.h
// The windowed frame loop: an SDL2 window in portrait with an OpenGL 3.3 core context, real pointer
// input, the 3D pass, the UI pass and OpenAL sound. Each drawn frame runs the game's fixed frames
// its wall time pays for (FrameStepper: two at 30 fps, one at 60, a stall capped), then draws. The
// 3D scene is drawn at a width chosen by what the frames cost, up to the render resolution the game
// asks for, and scaled to the window. The window keeps to the game's target frame rate and goes
// borderless full-screen only when the player asks (F11, or the game's full-screen control).
#pragma once

#include <functional>
#include <string>

#include "platform/render/gl/gl_renderer.h"

class World;

// What one frame cost and what it drew, reported after the swap.
struct FrameReport {
    int frame = 0;
    double milliseconds = 0;                // wall time from the previous frame's start to this one's
    int targetWidth = 0, targetHeight = 0;  // the 3D target's size, read back from the driver
    int samples = 0;                        // its multisample count, read back likewise
    RenderStats render;
    long long uiFragments = -1;  // the UI pass's fragment shader runs; -1 when not counted
    // Processor time the game's own thread spent on the frame (events, step, 3D and UI submission,
    // swap; the pacer's wait left out), ms: what the frame costs besides the rasteriser's threads.
    double threadMilliseconds = 0;
};

struct WindowConfig {
    enum class Pacing {
        Interactive,  // the game's target frame rate, except in scripted runs (maxFrames), which run flat out
        Always,       // the game's target frame rate, scripted or not
        Never,        // as fast as the machine draws
    };
    std::string title;              // the window's title bar (the executable's AppIdentity)
    int width = 540, height = 960;  // window size in pixels
    int maxFrames = 0;              // stop after this many frames (0: until the window closes)
    std::string screenshot;         // write the last frame here as PNG
    std::function<void(World&, int frame)> onFrame;    // after each game frame, with the drawn frame's number
    std::function<bool(World&)> finished;              // the loop ends once this says so (scripted play)
    std::function<void(World&)> onReady;               // called once the scene is loaded
    std::function<void(const FrameReport&)> onReport;  // called after each swap (benchmarks, tests)
    std::string scene = "main";
    Pacing pacing = Pacing::Interactive;
    int samples = -1;             // multisample anti-aliasing of the 3D target (0: off; -1: where affordable)
    bool shadows = true;          // the ball's contact shadow
    bool countFragments = false;  // count the 3D and UI passes' fragment shader runs into each report
    // Draw the 3D scene wider than the window when the game asks for more pixels than the window
    // has (supersampling). Off for play: the game asks 1080 wide on every screen, and a 540-wide
    // window would pay four times the pixels for no sharper picture. Benchmarks of the target's
    // cost turn it on.
    bool targetWiderThanWindow = false;
    // The width of the 3D target the player chose (0: none), asked again whenever the game asks
    // for a resolution. Without a choice the window takes the largest width up to the game's whose
    // frames keep to the target rate (TargetChooser); a chosen one is kept however slow it is.
    std::function<int(World&)> chosenTargetWidth;
    bool printTimes = true;  // print a summary of frame times however the loop ends
};

// How a windowed session ended.
enum class WindowResult {
    Closed,           // the player closed the window, or maxFrames ran
    NoWindow,         // no window or GL context could be had (err says why): run headless instead
    ScreenshotFailed  // the frames ran but the PNG could not be written (err says why)
};

// Opens the window, loads the scene and runs until closed or maxFrames.
WindowResult runWindowed(World& w, const WindowConfig& config, std::string& err);

// The floor to measure the game's frames against: a window of the config's size on the same
// rasteriser threads, whose every frame is only a clear, one textured quad and the swap. Runs
// maxFrames frames flat out, reporting each to onReport (the other fields are not used).
WindowResult runWindowFloor(const WindowConfig& config, std::string& err);
