// platform/web/web_app.h
// The browser's frame loop: a WebGL 2 context on the page's canvas, touch and mouse as the primary
// pointer, the 3D pass, the UI pass and OpenAL sound, driven by the browser's animation frames.
// The page learns how the loop is doing through window.towerhop (frames drawn, the time of the
// first interactive frame, recent frame times), for its loading bar and for tests.
#pragma once

#include <functional>
#include <memory>
#include <string>

class World;

struct WebConfig {
    std::string canvas = "#canvas";                  // the page's canvas, as a CSS selector
    std::string scene = "main";                      // the scene loaded first
    std::function<void(World&, int frame)> onFrame;  // called after each step
};

// Takes the World and starts the loop; returns at once while the browser runs the frames. False
// (with a reason) when no WebGL 2 context could be had.
bool runInBrowser(std::unique_ptr<World> world, WebConfig config, std::string& err);

namespace web_page {
// Sets window.towerhop[name] for the page to read.
void publish(const char* name, double value);
}  // namespace web_page
