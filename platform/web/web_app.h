// platform/web/web_app.h
// The browser's frame loop: a WebGL 2 context on the page's canvas, the pointer (mouse, touch or
// pen) through Pointer Events, the 3D pass, the UI pass and OpenAL sound, driven by the browser's
// animation frames. It honours the screen's settings as the window does: the target frame rate
// paces the loop, the render resolution bounds the drawing buffer, whose width within it follows
// what the frames cost unless the player chose one, and the player's full-screen
// choice goes to the Fullscreen API. A hidden tab stops the frames and the sound; a lost WebGL
// context is rebuilt when the browser gives it back.
#pragma once

#include <functional>
#include <memory>
#include <string>

class World;

struct WebConfig {
    std::string canvas = "#canvas";                  // the page's canvas, as a CSS selector
    std::string scene = "main";                      // the scene loaded first
    std::function<void(World&, int frame)> onFrame;  // called after each game frame
    std::function<void(World&)> onHidden;            // the tab was hidden or the page covered: pause the run
    // The width the player chose for the 3D picture (read again whenever the game asks for a
    // resolution), 0 for none: the drawing buffer's width then follows what the frames cost, as the
    // window's target does; a chosen one is kept however slow it is.
    std::function<int(World&)> chosenTargetWidth;
};

// Takes the World and starts the loop; returns at once while the browser runs the frames. False
// (with a reason) when no WebGL 2 context could be had.
bool runInBrowser(std::unique_ptr<World> world, WebConfig config, std::string& err);

namespace web_page {
// CSS pixels of the canvas per drawing-buffer pixel (the screen's pixels), for the page's points.
[[nodiscard]] double cssPixelsPerPixel();
}  // namespace web_page
