#include "platform/app/window_app.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/app/screenshot.h"
#include "platform/app/sdl_url_opener.h"
#include "platform/audio/openal/openal_output.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/ui/imgui/ui_painter.h"
#include "platform/ui/text.h"

namespace {
constexpr float kMaxFrameTime = 0.1f;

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
    ~SdlSession() {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Wall time of each frame (step, draw, UI and swap), summarised when the loop ends.
class FrameTimes {
public:
    void add(float ms) { m_ms.push_back(ms); }
    void print() const {
        if (m_ms.empty()) return;
        std::vector<float> sorted = m_ms;
        std::sort(sorted.begin(), sorted.end());
        float sum = 0;
        for (float t : sorted) sum += t;
        const size_t p99 = std::min(sorted.size() - 1, sorted.size() * 99 / 100);
        std::printf("window: %zu frames, mean %.2f ms, p99 %.2f ms\n", sorted.size(),
                    sum / float(sorted.size()), sorted[p99]);
    }

private:
    std::vector<float> m_ms;
};

// SDL's pointer positions are top-left based; the game's are bottom-left based, in pixels.
Vec2 toGame(int x, int y, int h) {
    return {float(x), float(h - y)};
}
}  // namespace

WindowResult runWindowed(World& w, const WindowConfig& config, std::string& err) {
    const auto launched = std::chrono::steady_clock::now();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err = std::string("no window: ") + SDL_GetError();
        return WindowResult::NoWindow;
    }
    SdlSession sdl;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No multisampling: under llvmpipe it costs more than the whole frame budget at 540 x 960.
    sdl.window =
        SDL_CreateWindow("towerhop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                         config.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl.window) {
        err = std::string("no window: ") + SDL_GetError();
        return WindowResult::NoWindow;
    }
    sdl.gl = SDL_GL_CreateContext(sdl.window);
    if (!sdl.gl) {
        err = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        return WindowResult::NoWindow;
    }
    SDL_GL_SetSwapInterval(config.maxFrames > 0 ? 0 : 1);

    int dw = config.width, dh = config.height;
    SDL_GL_GetDrawableSize(sdl.window, &dw, &dh);
    w.screen().setSize(dw, dh);
    if (auto audio = OpenAlOutput::create(w.log())) w.setService<AudioOutput>(std::move(audio));
    w.setService<UrlOpener>(std::make_unique<SdlUrlOpener>(w.log()));

    w.loadScene(config.scene);
    if (config.onReady) config.onReady(w);

    GlRenderer renderer;
    if (!renderer.init(err)) return WindowResult::NoWindow;
    UiPainter painter;
    if (!painter.init(sceneTexts(w), err)) return WindowResult::NoWindow;

    FrameTimes times;
    auto last = std::chrono::steady_clock::now();
    bool running = true;
    for (int frame = 0; running && (config.maxFrames == 0 || frame < config.maxFrames); ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        w.input().press(toGame(e.button.x, e.button.y, dh));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        w.input().move(toGame(e.button.x, e.button.y, dh));
                        w.input().release();
                    }
                    break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) w.input().pressBack();
                    break;
                case SDL_MOUSEMOTION:
                    w.input().move(toGame(e.motion.x, e.motion.y, dh));
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        SDL_GL_GetDrawableSize(sdl.window, &dw, &dh);
                        w.screen().setSize(dw, dh);
                    }
                    break;
                default:
                    break;
            }
        }
        const auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        if (frame > 0) times.add(dt * 1000.0f);
        last = now;
        if (config.maxFrames > 0) dt = 1.0f / 60.0f;  // scripted runs are repeatable
        w.step(std::clamp(dt, 0.0f, kMaxFrameTime));
        if (config.onFrame) config.onFrame(w, frame);
        if (config.finished && config.finished(w)) running = false;

        const ViewInfo view = renderer.draw(w, dw, dh);
        w.runGui();
        painter.paint(w, view);
        // Clicks on controls are routed inside the World's input phase (platform/ui/pointer_router).
        if (auto* out = dynamic_cast<OpenAlOutput*>(w.service<AudioOutput>())) out->collect();

        const bool last_frame = config.maxFrames > 0 && frame + 1 == config.maxFrames;
        if (last_frame && !config.screenshot.empty()) {
            if (!writeScreenshot(config.screenshot, dw, dh, err)) return WindowResult::ScreenshotFailed;
        }
        SDL_GL_SwapWindow(sdl.window);
        if (frame == 0 && config.maxFrames > 0) {
            const float ms =
                std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - launched).count();
            std::printf("window: first interactive frame %.0f ms after opening\n", ms);
        }
    }
    painter.shutdown();
    if (config.maxFrames > 0) times.print();
    return WindowResult::Closed;
}
