#include "platform/app/window_app.h"

#include <SDL.h>
#include <sched.h>
#include <time.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/frame_pacer.h"
#include "platform/app/screenshot.h"
#include "platform/app/sdl_input.h"
#include "platform/app/sdl_url_opener.h"
#include "platform/app/x11_window_watch.h"
#include "platform/audio/openal/openal_output.h"
#include "platform/core/frame_stepper.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/gl/floor_pass.h"
#include "platform/render/gl/render_target.h"
#include "platform/render/target_chooser.h"
#include "platform/ui/imgui/ui_painter.h"
#include "platform/ui/text.h"

namespace {
constexpr float kScriptedFrameTime = FrameStepper::kFrame;  // scripted runs draw one game frame each

// Every text the scene starts with, so the font atlas holds their glyphs.
std::vector<std::string> sceneTexts(World& w) {
    std::vector<std::string> texts;
    w.forEachObject([&](SceneObject& o) {
        if (auto* t = o.getComponent<Text>()) texts.push_back(t->text);
    });
    return texts;
}

struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    std::optional<X11WindowWatch> watch;  // a window the window system destroys ends the loop
    ~SdlSession() {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        if (watch) watch->settle();
        SDL_Quit();
    }
};

// Wall time of each frame (step, draw, UI and swap), summarised when the loop ends.
class FrameTimes {
public:
    void add(float ms) { m_ms.push_back(ms); }
    void print(int targetWidth, int targetChanges) const {
        if (m_ms.empty()) return;
        std::vector<float> sorted = m_ms;
        std::sort(sorted.begin(), sorted.end());
        float sum = 0;
        for (float t : sorted) sum += t;
        const size_t p99 = std::min(sorted.size() - 1, sorted.size() * 99 / 100);
        std::printf(
            "window: %zu frames, mean %.2f ms, median %.2f ms, p99 %.2f ms; 3D target %d wide after %d "
            "changes\n",
            sorted.size(), sum / float(sorted.size()), sorted[sorted.size() / 2], sorted[p99], targetWidth,
            targetChanges);
    }

private:
    std::vector<float> m_ms;
};

// Processor time this thread has used, ms.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Prints the frame times however the loop ends: closed, finished, or stopped by a fault.
struct FrameTimesAtExit {
    const FrameTimes& times;
    const TargetChooser& chooser;
    bool print;
    ~FrameTimesAtExit() {
        if (print) times.print(chooser.width(), chooser.changes());
    }
};

// Mesa's software rasteriser starts one thread per processor of the machine, counting those the game
// may not run on, and on two cores two threads leave a core idle whenever the game's thread waits
// for them or one of them is left with the last tiles of a pass. One more thread than the cores the
// game may use keeps them busy: on two cores the slowest frames of a run come down by a quarter to a
// third. Graphics cards never read it; a value the player set is kept.
void tuneSoftwareRasteriser() {
#ifdef __linux__
    if (std::getenv("LP_NUM_THREADS")) return;
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return;
    const int threads = std::clamp(CPU_COUNT(&cores) + 1, 2, 16);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
#endif
}

bool openWindow(SdlSession& sdl, const WindowConfig& config, std::string& err) {
    tuneSoftwareRasteriser();  // before the window: the driver reads it when it starts
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err = std::string("no window: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // The window only shows the finished picture: the scene has its own depth buffer in its target.
    // Without one here a software rasteriser copies the picture to the window on its fast path.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl.window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                         config.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl.window) {
        err = std::string("no window: ") + SDL_GetError();
        return false;
    }
    sdl.watch.emplace(sdl.window);
    // Gamepads are a bonus: without them the window plays by mouse, touch and keys alike. Those
    // already plugged in arrive as plug-in events like later ones.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "no gamepads: %s\n", SDL_GetError());
    sdl.gl = SDL_GL_CreateContext(sdl.window);
    if (!sdl.gl) {
        err = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        return false;
    }
    return true;
}

// The widest the 3D target may be for a width the game or the player asks: as asked, within the
// window unless drawing wider than it is allowed.
int targetCeiling(int asked, int windowWidth, bool widerThanWindow) {
    int width = std::clamp(asked, 16, 4096);
    if (!widerThanWindow) width = std::min(width, std::max(16, windowWidth));
    return width;
}

// The target's height for its width, following the window's shape so that the picture scales
// without stretching.
int targetHeight(int width, int windowWidth, int windowHeight) {
    return std::max(16, int(std::lround(double(width) * windowHeight / std::max(windowWidth, 1))));
}

// Anti-aliasing where it is affordable: four samples on a graphics card; none on a software
// rasteriser, where four samples triple the cost of the 3D pass.
int automaticSamples() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("Software") != std::string::npos;
    return software ? 0 : 4;
}

// The window's state between frames: its size, the pacing and the player's full-screen choice.
class WindowLoop {
public:
    WindowLoop(World& w, const WindowConfig& c, SdlSession& sdl) : m_world(w), m_config(c), m_sdl(sdl) {}
    WindowResult run(std::chrono::steady_clock::time_point launched, std::string& err);

private:
    bool pollEvents();  // false when the window closed
    void chooseTarget(int& width, int& height);
    void onKey(const SDL_KeyboardEvent& k);
    void applyFullScreen();
    void applySwapInterval();
    [[nodiscard]] bool paced() const;
    void readSize();

    World& m_world;
    const WindowConfig& m_config;
    SdlSession& m_sdl;
    int m_dw = 0, m_dh = 0;           // drawable size in pixels
    bool m_fullScreen = false;        // the window is borderless full-screen
    SDL_Rect m_windowed{0, 0, 0, 0};  // where the window was before it went full-screen
    int m_swapInterval = -1;
    int m_pacedFps = -2;  // the target rate the swap interval was set for
    FramePacer m_pacer;
    FrameStepper m_stepper;  // the game's fixed frames for each drawn one
    SdlInput m_input;        // the pointer, keys and gamepads into the World's input
    TargetChooser m_chooser;
    int m_requestsSeen = -1;  // the game's resolution requests when the player's choice was last asked
    int m_chosenWidth = 0;    // the player's choice of the target's width, 0 for none
};

bool WindowLoop::paced() const {
    switch (m_config.pacing) {
        case WindowConfig::Pacing::Always:
            return true;
        case WindowConfig::Pacing::Never:
            return false;
        default:
            return m_config.maxFrames == 0;
    }
}

void WindowLoop::readSize() {
    SDL_GL_GetDrawableSize(m_sdl.window, &m_dw, &m_dh);
    m_world.screen().setSize(m_dw, m_dh);
}

void WindowLoop::applySwapInterval() {
    const int fps = paced() ? m_world.screen().targetFrameRate() : 0;
    if (fps == m_pacedFps) return;
    m_pacedFps = fps;
    SDL_DisplayMode mode{};
    const int refresh = SDL_GetWindowDisplayMode(m_sdl.window, &mode) == 0 ? mode.refresh_rate : 0;
    const int wanted = FramePacer::swapIntervalFor(fps, refresh);
    if (wanted != m_swapInterval) {
        m_swapInterval = SDL_GL_SetSwapInterval(wanted) == 0 ? wanted : 0;
    }
}

void WindowLoop::applyFullScreen() {
    const bool wanted = m_world.screen().windowFullScreen();
    if (wanted == m_fullScreen) return;
    m_fullScreen = wanted;
    // A borderless window the size of its display, placed over it: unlike a window-manager
    // full-screen state this needs no window manager to grant it, so the game always draws for the
    // window it really has. The window's own place and size come back when it leaves.
    SDL_Window* win = m_sdl.window;
    if (wanted) {
        SDL_GetWindowPosition(win, &m_windowed.x, &m_windowed.y);
        SDL_GetWindowSize(win, &m_windowed.w, &m_windowed.h);
        SDL_Rect display{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(win)), &display) != 0) return;
        SDL_SetWindowBordered(win, SDL_FALSE);
        SDL_SetWindowPosition(win, display.x, display.y);
        SDL_SetWindowSize(win, display.w, display.h);
    } else {
        SDL_SetWindowBordered(win, SDL_TRUE);
        SDL_SetWindowSize(win, m_windowed.w, m_windowed.h);
        SDL_SetWindowPosition(win, m_windowed.x, m_windowed.y);
    }
    readSize();
}

void WindowLoop::onKey(const SDL_KeyboardEvent& k) {
    if (k.repeat) return;
    const bool altEnter = k.keysym.sym == SDLK_RETURN && (k.keysym.mod & KMOD_ALT);
    if (k.keysym.sym == SDLK_F11 || altEnter)
        m_world.screen().setWindowFullScreen(!m_world.screen().windowFullScreen());
}

// The 3D target's size for this frame: the player's choice, or the chooser's within the game's
// resolution and the window.
void WindowLoop::chooseTarget(int& width, int& height) {
    const Screen& s = m_world.screen();
    if (s.resolutionRequests() != m_requestsSeen) {
        m_requestsSeen = s.resolutionRequests();
        m_chosenWidth = m_config.chosenTargetWidth ? m_config.chosenTargetWidth(m_world) : 0;
    }
    const bool wider = m_config.targetWiderThanWindow;
    const int chosen = m_chosenWidth > 0 ? targetCeiling(m_chosenWidth, m_dw, wider) : 0;
    m_chooser.setLimits(targetCeiling(s.resolutionWidth(), m_dw, wider), s.targetFrameRate(), chosen,
                        paced() && m_swapInterval == 1);
    width = m_chooser.width();
    height = targetHeight(width, m_dw, m_dh);
}

bool WindowLoop::pollEvents() {
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_KEYDOWN) onKey(e.key);
        if (m_input.feed(e, m_world.input(), m_dw, m_dh)) continue;
        switch (e.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) readSize();
                break;
            default:
                if (m_sdl.watch && m_sdl.watch->destroys(e)) running = false;
                break;
        }
    }
    return running && !X11WindowWatch::lost();
}
}  // namespace

WindowResult runWindowed(World& w, const WindowConfig& config, std::string& err) {
    const auto launched = std::chrono::steady_clock::now();
    SdlSession sdl;
    if (!openWindow(sdl, config, err)) return WindowResult::NoWindow;
    WindowLoop loop(w, config, sdl);
    return loop.run(launched, err);
}

WindowResult runWindowFloor(const WindowConfig& config, std::string& err) {
    SdlSession sdl;
    if (!openWindow(sdl, config, err)) return WindowResult::NoWindow;
    SDL_GL_SetSwapInterval(0);
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(sdl.window, &width, &height);
    FloorPass floor;
    if (!floor.init(width, height, err)) return WindowResult::NoWindow;
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; frame < config.maxFrames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return WindowResult::Closed;
        floor.draw(width, height);
        SDL_GL_SwapWindow(sdl.window);
        const auto now = std::chrono::steady_clock::now();
        FrameReport r;
        r.frame = frame;
        r.milliseconds = std::chrono::duration<double, std::milli>(now - last).count();
        r.targetWidth = width;
        r.targetHeight = height;
        last = now;
        if (config.onReport) config.onReport(r);
    }
    return WindowResult::Closed;
}

namespace {
WindowResult WindowLoop::run(std::chrono::steady_clock::time_point launched, std::string& err) {
    readSize();
    if (auto audio = OpenAlOutput::create(m_world.log())) m_world.setService<AudioOutput>(std::move(audio));
    m_world.setService<UrlOpener>(std::make_unique<SdlUrlOpener>(m_world.log()));
    m_world.loadScene(m_config.scene);
    if (m_config.onReady) m_config.onReady(m_world);

    GlRenderer renderer;
    if (!renderer.init(err)) return WindowResult::NoWindow;
    renderer.shadows = m_config.shadows;
    renderer.countFragments = m_config.countFragments;
    RenderTarget target;
    const int samples = m_config.samples >= 0 ? m_config.samples : automaticSamples();
    UiPainter painter;
    painter.countFragments = m_config.countFragments;
    if (!painter.init(sceneTexts(m_world), err)) return WindowResult::NoWindow;

    FrameTimes times;
    const FrameTimesAtExit atExit{times, m_chooser, m_config.printTimes};
    auto last = std::chrono::steady_clock::now();
    const bool scripted = m_config.maxFrames > 0;
    for (int frame = 0; !scripted || frame < m_config.maxFrames; ++frame) {
        const double cpuAtStart = threadCpuMs();
        if (!pollEvents()) break;
        applyFullScreen();
        applySwapInterval();
        const auto now = std::chrono::steady_clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (frame > 0) times.add(dt * 1000.0f);
        // The game runs whole fixed frames, as many as the drawn frame's time pays for.
        m_stepper.advance(m_world, scripted ? kScriptedFrameTime : dt, [&] {
            if (m_config.onFrame) m_config.onFrame(m_world, frame);
        });
        const bool finished = m_config.finished && m_config.finished(m_world);

        int tw = 0, th = 0;
        chooseTarget(tw, th);
        if (!target.bind(tw, th, samples, err)) return WindowResult::NoWindow;
        const ViewInfo view = renderer.draw(m_world, tw, th);
        // The UI goes into the picture at the game's resolution, as a phone shows a lowered screen
        // resolution: the lower setting then spares the UI's pixels as well as the scene's. Drawn
        // over the window after the scaled copy instead, it would be sharper but dearer on a software
        // rasteriser: its blended draws take the copy off the rasteriser's fast path in every tile
        // they touch, about a millisecond more per frame at 720 in a 1080 x 1920 window.
        glViewport(0, 0, tw, th);
        m_world.runGui();
        painter.paint(m_world, view);
        target.present(m_dw, m_dh);
        // Clicks on controls are routed inside the World's input phase (platform/ui/pointer_router).
        if (auto* out = m_world.service<AudioOutput>()) out->endFrame();

        if (scripted && frame + 1 == m_config.maxFrames && !m_config.screenshot.empty()) {
            if (!writeScreenshot(m_config.screenshot, m_dw, m_dh, err)) return WindowResult::ScreenshotFailed;
        }
        SDL_GL_SwapWindow(m_sdl.window);
        if (X11WindowWatch::lost()) break;  // the window went while this frame was drawn
        // What the frame cost, the wait for the next one left out: the target's width follows it.
        m_chooser.addFrame(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - now).count());
        const double cpuMs = threadCpuMs() - cpuAtStart;
        if (paced()) m_pacer.wait(m_world.screen().targetFrameRate(), m_swapInterval == 1);
        if (m_config.onReport) {
            FrameReport r{frame,
                          dt * 1000.0,
                          target.readWidth(),
                          target.readHeight(),
                          target.readSamples(),
                          renderer.stats(),
                          painter.fragments(),
                          cpuMs};
            m_config.onReport(r);
        }
        if (frame == 0 && scripted && m_config.printTimes) {
            const float ms =
                std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - launched).count();
            std::printf("window: first interactive frame %.0f ms after opening\n", ms);
            std::fflush(stdout);  // at once, for a script that waits on it to act on the window
        }
        if (finished) break;
    }
    painter.shutdown();
    return WindowResult::Closed;
}
}  // namespace
