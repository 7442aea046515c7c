// platform/app/window_app.h
// The windowed frame loop: an SDL2 window in portrait with an OpenGL 3.3 core context, real pointer
// input, the 3D pass, the UI pass and OpenAL sound. Each frame steps the World with the real frame
// time (capped, so that a stall cannot make the game jump), then draws.
#pragma once

#include <functional>
#include <string>

class World;

struct WindowConfig {
    int width = 540, height = 960;  // window size in pixels
    int maxFrames = 0;              // stop after this many frames (0: until the window closes)
    std::string screenshot;         // write the last frame here as PNG
    std::function<void(World&, int frame)> onFrame;  // called after each step (scripted play)
    std::function<bool(World&)> finished;            // the loop ends once this says so (scripted play)
    std::function<void(World&)> onReady;             // called once the scene is loaded
    std::string scene = "main";
};

// How a windowed session ended.
enum class WindowResult {
    Closed,           // the player closed the window, or maxFrames ran
    NoWindow,         // no window or GL context could be had (err says why): run headless instead
    ScreenshotFailed  // the frames ran but the PNG could not be written (err says why)
};

// Opens the window, loads the scene and runs until closed or maxFrames.
WindowResult runWindowed(World& w, const WindowConfig& config, std::string& err);
