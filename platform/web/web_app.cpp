#include "platform/web/web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <vector>

#include "platform/audio/openal/openal_output.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/ui/imgui/ui_painter.h"
#include "platform/ui/text.h"
#include "platform/web/web_url_opener.h"

namespace {
constexpr float kMaxFrameTime = 0.1f;

// clang-format off
EM_JS(void, towerhop_publish, (const char* name, double value), {
    window.towerhop = window.towerhop || {};
    window.towerhop[UTF8ToString(name)] = value;
});

// The work of a frame (step, draw, UI) and the time since the previous one, the last 2000 of each.
EM_JS(void, towerhop_frame_time, (double workMs, double intervalMs), {
    const t = window.towerhop = window.towerhop || {};
    t.frameTimes = t.frameTimes || [];
    t.frameIntervals = t.frameIntervals || [];
    t.frameTimes.push(workMs);
    t.frameIntervals.push(intervalMs);
    if (t.frameTimes.length > 2000) t.frameTimes.shift();
    if (t.frameIntervals.length > 2000) t.frameIntervals.shift();
});

EM_JS(void, towerhop_first_frame, (), {
    window.towerhop = window.towerhop || {};
    window.towerhop.firstFrameMs = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(double, towerhop_pixel_ratio, (), { return window.devicePixelRatio || 1; });
// clang-format on

// Everything the loop keeps between animation frames.
struct Loop {
    std::unique_ptr<World> world;
    WebConfig config;
    GlRenderer renderer;
    UiPainter painter;
    int width = 540, height = 960;  // drawing-buffer pixels
    double ratio = 1;               // drawing-buffer pixels per CSS pixel
    double last = 0;                // time of the previous frame, ms
    int frame = 0;
};

Loop* g_loop = nullptr;  // the one loop of the page; the browser's callbacks carry no context of ours

// Every text the scene starts with, so the font atlas holds their glyphs.
std::vector<std::string> sceneTexts(World& w) {
    std::vector<std::string> texts;
    w.forEachObject([&](SceneObject& o) {
        if (auto* t = o.getComponent<Text>()) texts.push_back(t->text);
    });
    return texts;
}

// The canvas's drawing buffer follows its CSS size at the screen's pixel ratio.
void fitCanvas(Loop& l) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(l.config.canvas.c_str(), &cssW, &cssH);
    l.ratio = towerhop_pixel_ratio();
    l.width = std::max(1, int(cssW * l.ratio + 0.5));
    l.height = std::max(1, int(cssH * l.ratio + 0.5));
    emscripten_set_canvas_element_size(l.config.canvas.c_str(), l.width, l.height);
    l.world->screen().setSize(l.width, l.height);
}

// A point in CSS pixels of the canvas, top left based, as the game's bottom-left pixels.
Vec2 toGame(const Loop& l, double x, double y) {
    return {float(x * l.ratio), float(l.height - y * l.ratio)};
}

enum class Phase { Down, Move, Up };

// One pointer event of the primary touch or the mouse, for the next frame's input phase.
void feed(Loop& l, Phase phase, Vec2 p) {
    Input& in = l.world->input();
    if (phase == Phase::Down) {
        in.press(p);
        return;
    }
    in.move(p);
    if (phase == Phase::Up) in.release();
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    const EmscriptenTouchPoint* t = nullptr;
    for (int i = 0; i < e->numTouches; ++i)
        if (e->touches[i].isChanged) t = &e->touches[i];
    if (!t) return EM_TRUE;
    const Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Phase::Down
                        : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Phase::Move
                                                             : Phase::Up;
    feed(*g_loop, phase, toGame(*g_loop, double(t->targetX), double(t->targetY)));
    return EM_TRUE;  // no emulated mouse events follow, and the page does not scroll
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const Phase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? Phase::Down
                        : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? Phase::Move
                                                             : Phase::Up;
    feed(*g_loop, phase, toGame(*g_loop, double(e->targetX), double(e->targetY)));
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void*) {
    if (e->repeat || std::string(e->key) != "Escape") return EM_FALSE;
    g_loop->world->input().pressBack();
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    fitCanvas(*g_loop);
    return EM_FALSE;
}

void listen(Loop& l) {
    const char* c = l.config.canvas.c_str();
    emscripten_set_touchstart_callback(c, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(c, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(c, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(c, nullptr, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(c, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(c, nullptr, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
}

void frame() {
    Loop& l = *g_loop;
    const double now = emscripten_get_now();
    const double interval = l.frame == 0 ? 1000.0 / 60.0 : now - l.last;
    const float dt = float(interval / 1000.0);
    l.last = now;
    World& w = *l.world;
    w.step(std::clamp(dt, 0.0f, kMaxFrameTime));
    if (l.config.onFrame) l.config.onFrame(w, l.frame);
    const ViewInfo view = l.renderer.draw(w, l.width, l.height);
    w.runGui();
    l.painter.paint(w, view);
    if (auto* out = w.service<AudioOutput>()) out->endFrame();
    towerhop_frame_time(emscripten_get_now() - now, interval);
    towerhop_publish("frames", double(++l.frame));
    if (l.frame == 1) towerhop_first_frame();
}
}  // namespace

namespace web_page {
void publish(const char* name, double value) {
    towerhop_publish(name, value);
}
}  // namespace web_page

bool runInBrowser(std::unique_ptr<World> world, WebConfig config, std::string& err) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.depth = EM_TRUE;
    attrs.antialias = EM_FALSE;  // the renderer decides; software WebGL cannot afford it by default
    attrs.alpha = EM_FALSE;
    const auto ctx = emscripten_webgl_create_context(config.canvas.c_str(), &attrs);
    if (ctx <= 0 || emscripten_webgl_make_context_current(ctx) != EMSCRIPTEN_RESULT_SUCCESS) {
        err = "this browser gives the page no WebGL 2 context";
        return false;
    }
    auto* l = new Loop;  // lives as long as the page
    l->world = std::move(world);
    l->config = std::move(config);
    g_loop = l;
    World& w = *l->world;
    fitCanvas(*l);
    if (auto audio = OpenAlOutput::create(w.log())) w.setService<AudioOutput>(std::move(audio));
    w.setService<UrlOpener>(std::make_unique<WebUrlOpener>(w.log()));
    w.loadScene(l->config.scene);
    if (!l->renderer.init(err) || !l->painter.init(sceneTexts(w), err)) return false;
    listen(*l);
    emscripten_set_main_loop(frame, 0, 0);
    return true;
}
