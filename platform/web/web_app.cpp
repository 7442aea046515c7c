#include "platform/web/web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/openal/openal_output.h"
#include "platform/core/frame_stepper.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/key_names.h"
#include "platform/input/polled_gamepads.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/target_chooser.h"
#include "platform/ui/imgui/ui_painter.h"
#include "platform/ui/text.h"
#include "platform/web/web_page.h"
#include "platform/web/web_url_opener.h"

namespace {
constexpr double kFrameMs = 1000.0 / 60.0;  // the frame time assumed for a first or a resumed frame
constexpr double kPacingSlackMs = 3.0;      // an animation frame this early still counts as due

// clang-format off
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

// Mouse, touch and pen alike through Pointer Events, in drawing-buffer pixels measured from the
// canvas's own box, so the canvas's place on the page, the page's zoom and the pixel ratio all
// cancel out. The press captures its pointer: a drag that leaves the canvas still ends on it.
EM_JS(void, towerhop_listen_pointer, (const char* selector), {
    const canvas = document.querySelector(UTF8ToString(selector));
    let held = null;  // the id of the pointer whose press is in progress
    const send = (phase, e) => {
        const r = canvas.getBoundingClientRect();
        const x = (e.clientX - r.left) * canvas.width / Math.max(r.width, 1);
        const y = (e.clientY - r.top) * canvas.height / Math.max(r.height, 1);
        _towerhop_pointer(phase, x, canvas.height - y);
    };
    canvas.addEventListener('pointerdown', (e) => {
        if (!e.isPrimary || e.button !== 0) return;
        if (held !== null) send(2, e);  // the browser never told the last press's end: end it here
        held = e.pointerId;
        try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
        e.preventDefault();
        send(0, e);
    });
    canvas.addEventListener('pointermove', (e) => {
        if (held === null ? e.isPrimary : e.pointerId === held) send(1, e);
    });
    const end = (e) => {
        if (e.pointerId !== held) return;
        held = null;
        send(2, e);
    };
    canvas.addEventListener('pointerup', end);
    canvas.addEventListener('pointercancel', end);
    canvas.addEventListener('lostpointercapture', end);
});

// The player's full-screen choice, through the Fullscreen API. The browser may refuse (no recent
// tap, or no such API): the choice then goes back to a window.
EM_JS(void, towerhop_fullscreen, (int on), {
    const d = document, el = d.documentElement;
    const settle = () => _towerhop_fullscreen_changed(d.fullscreenElement ? 1 : 0);
    if (on && !d.fullscreenElement) {
        const asked = el.requestFullscreen ? el.requestFullscreen({navigationUI: 'hide'}) : null;
        if (asked) asked.catch(settle); else settle();
    } else if (!on && d.fullscreenElement) {
        d.exitFullscreen().catch(settle);
    }
});

EM_JS(void, towerhop_listen_fullscreen, (), {
    document.addEventListener('fullscreenchange', () => _towerhop_fullscreen_changed(document.fullscreenElement ? 1 : 0));
});

// Every OpenAL context plays through a Web Audio context: suspending them silences the game at
// once, and window.towerhop.audio says what the browser made of it.
EM_JS(void, towerhop_suspend_audio, (int on), {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (const id in AL.contexts) {
        const a = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (!a) continue;
        (on ? a.suspend() : a.resume()).catch(() => {}).then(() => { window.towerhop.audio = a.state; });
    }
});

// A restored context starts without the extensions the GL layer had enabled on the lost one.
EM_JS(void, towerhop_renew_extensions, (), {
    if (!GL.currentContext) return;
    GL.currentContext.initExtensionsDone = false;
    GL.initExtensions(GL.currentContext);
});

EM_JS(int, towerhop_page_hidden, (), { return document.hidden ? 1 : 0; });
// clang-format on

// Everything the loop keeps between animation frames.
struct Loop {
    FrameStepper stepper;  // the game's fixed frames for each drawn one
    std::unique_ptr<World> world;
    WebConfig config;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<GlRenderer> renderer;    // null while the context is lost
    std::unique_ptr<UiPainter> painter;      // likewise
    double cssWidth = 540, cssHeight = 960;  // the canvas's box on the page, CSS pixels
    double ratio = 1;                        // the screen's pixels per CSS pixel
    int width = 540, height = 960;           // drawing-buffer pixels
    TargetChooser chooser;                   // the buffer's width by what the frames cost
    int requestsSeen = -1;                   // the game's resolution requests read so far
    int chosenWidth = 0;                     // the player's choice of width, 0 for none
    bool fullScreen = false;                 // the full-screen choice last passed to the browser
    bool hidden = false;                     // the tab is hidden: no frames, no sound
    bool resumed = false;                    // the next frame follows a hidden spell or a lost context
    double last = 0;                         // time of the previous frame, ms
    double due = 0;                          // when the next paced frame is due, ms
    int frame = 0;
    int restores = 0;  // contexts restored after a loss

    // The browser's gamepads as the game's buttons, and this frame's poll of them.
    PolledGamepads pads;
    std::vector<GamepadSample> padSamples;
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

// The drawing buffer: the canvas's box at the screen's pixel ratio, narrowed to the width the
// player chose, or else to the widest the frames afford within the render width the game asks
// for; its height follows the box's shape. The browser scales a narrower buffer up to the box.
void sizeBuffer(Loop& l) {
    Screen& s = l.world->screen();
    if (s.resolutionRequests() != l.requestsSeen) {
        l.requestsSeen = s.resolutionRequests();
        l.chosenWidth = l.config.chosenTargetWidth ? l.config.chosenTargetWidth(*l.world) : 0;
    }
    const int full = std::max(1, int(std::lround(l.cssWidth * l.ratio)));
    const auto within = [full](int width) { return std::min(full, std::clamp(width, 16, 4096)); };
    l.chooser.setLimits(within(s.resolutionWidth()), s.targetFrameRate(),
                        l.chosenWidth > 0 ? within(l.chosenWidth) : 0);
    const int w = l.chooser.width();
    const int h = std::max(1, int(std::lround(double(w) * l.cssHeight / std::max(l.cssWidth, 1.0))));
    if (w == l.width && h == l.height && s.width() == w && s.height() == h) return;
    l.width = w;
    l.height = h;
    emscripten_set_canvas_element_size(l.config.canvas.c_str(), w, h);
    s.setSize(w, h);
}

void measureCanvas(Loop& l) {
    emscripten_get_element_css_size(l.config.canvas.c_str(), &l.cssWidth, &l.cssHeight);
    l.cssWidth = std::max(l.cssWidth, 1.0);
    l.cssHeight = std::max(l.cssHeight, 1.0);
    l.ratio = towerhop_pixel_ratio();
    sizeBuffer(l);
}

// The game's keys press its buttons (the page's own use of them, such as Space scrolling or
// Backspace going back, is held off); a held key's repeats press nothing.
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    InputButton b = buttonForKeyName(e->key);
    if (b == InputButton::Confirm && e->altKey) b = InputButton::Count;
    const InputButton nav = navForKeyName(e->key);  // an arrow also moves a panel's focus
    if (b == InputButton::Count && nav == InputButton::Count) return EM_FALSE;
    if (e->repeat) return EM_TRUE;
    Input& in = g_loop->world->input();
    for (InputButton pressed : {b, nav}) {
        if (pressed == InputButton::Count) continue;
        if (type == EMSCRIPTEN_EVENT_KEYDOWN)
            in.pressButton(pressed);
        else
            in.releaseButton(pressed);
    }
    return EM_TRUE;
}

// The browser's gamepads, polled once a frame. Only a pad in the standard mapping has a known
// layout; one in another mapping, like an empty slot, presses nothing, and a pad that goes away
// lets go of what it held.
void readGamepads(Loop& l) {
    constexpr int kMaxPads = 4;
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int n = std::clamp(emscripten_get_num_gamepads(), 0, kMaxPads);
    l.padSamples.assign(size_t(n), GamepadSample{});
    for (int i = 0; i < n; ++i) {
        EmscriptenGamepadEvent e{};
        if (emscripten_get_gamepad_status(i, &e) != EMSCRIPTEN_RESULT_SUCCESS) continue;
        GamepadSample& s = l.padSamples[size_t(i)];
        s.connected = e.connected && std::string_view(e.mapping) == "standard";
        for (int b = 0; b < std::min(e.numButtons, GamepadSample::kButtons); ++b)
            s.buttons[size_t(b)] = e.digitalButton[b];
        if (e.numAxes > 0) s.stickX = float(e.axis[0]);
    }
    l.pads.update(l.padSamples, l.world->input());
}

EM_BOOL onGamepad(int type, const EmscriptenGamepadEvent* e, void*) {
    const bool on = type == EMSCRIPTEN_EVENT_GAMEPADCONNECTED;
    std::string line = "web: gamepad " + std::to_string(e->index) + (on ? " connected: " : " gone: ") + e->id;
    if (on && std::string_view(e->mapping) != "standard")
        line += " (not in the standard mapping; its buttons are not read)";
    g_loop->world->log().info(line);
    return EM_FALSE;
}

// Keys held as the page loses the keyboard would never come up.
EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    g_loop->world->input().releaseAllButtons();
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    measureCanvas(*g_loop);
    return EM_FALSE;
}

// The player cannot see the game: the run pauses at once, one frame stepping so the game takes it.
void pauseRun(Loop& l) {
    if (!l.config.onHidden) return;
    l.config.onHidden(*l.world);
    l.world->step(float(kFrameMs / 1000.0));
    if (l.config.onFrame) l.config.onFrame(*l.world, l.frame);
}

// Hidden, the run pauses and the sound stops; shown again, the sound comes back and the next frame
// does not count the time away.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    Loop& l = *g_loop;
    if (bool(e->hidden) == l.hidden) return EM_FALSE;
    l.hidden = e->hidden;
    towerhop_suspend_audio(l.hidden);
    web_page::publish("hidden", l.hidden ? 1 : 0);
    if (l.hidden) pauseRun(l);
    l.resumed = !l.hidden;
    return EM_FALSE;
}

// Lost, the GL objects are gone with the context: the renderer and the painter go too, and no frame
// steps until the browser gives a context back. Claiming the event keeps the context restorable.
EM_BOOL onContextLost(int, const void*, void*) {
    Loop& l = *g_loop;
    if (l.painter) l.painter->shutdown();
    l.painter.reset();
    l.renderer.reset();
    l.world->log().info("web: the WebGL context was lost; waiting for the browser to restore it");
    web_page::publish("contextLost", 1);
    return EM_TRUE;
}

bool makeDrawers(Loop& l, std::string& err) {
    auto renderer = std::make_unique<GlRenderer>();
    auto painter = std::make_unique<UiPainter>();
    if (!renderer->init(err) || !painter->init(sceneTexts(*l.world), err)) return false;
    l.renderer = std::move(renderer);
    l.painter = std::move(painter);
    return true;
}

EM_BOOL onContextRestored(int, const void*, void*) {
    Loop& l = *g_loop;
    std::string err;
    emscripten_webgl_make_context_current(l.context);
    towerhop_renew_extensions();
    if (!makeDrawers(l, err)) {
        l.world->log().error("web: the restored WebGL context cannot draw: " + err);
        return EM_TRUE;
    }
    l.resumed = true;
    web_page::publish("contextLost", 0);
    web_page::publish("contextRestores", ++l.restores);
    return EM_TRUE;
}

void listen(Loop& l) {
    const char* c = l.config.canvas.c_str();
    towerhop_listen_pointer(c);
    towerhop_listen_fullscreen();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_gamepadconnected_callback(nullptr, EM_FALSE, onGamepad);
    emscripten_set_gamepaddisconnected_callback(nullptr, EM_FALSE, onGamepad);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onBlur);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_webglcontextlost_callback(c, nullptr, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(c, nullptr, EM_FALSE, onContextRestored);
}

// The game's target frame rate paces the loop: an animation frame before the next frame is due
// is skipped, so 30 fps draws every other frame of a 60 Hz display and every fourth of 120 Hz.
bool frameDue(Loop& l, double now) {
    const int fps = l.world->screen().targetFrameRate();
    if (fps <= 0 || l.frame == 0) {
        l.due = now;
        return true;
    }
    const double period = 1000.0 / fps;
    if (now < l.due - kPacingSlackMs) return false;
    l.due = now - l.due > period ? now + period : l.due + period;
    return true;
}

// The screen's settings as the browser applies them: the buffer's width and the full-screen choice.
void applySettings(Loop& l) {
    Screen& s = l.world->screen();
    sizeBuffer(l);
    if (s.windowFullScreen() != l.fullScreen) {
        l.fullScreen = s.windowFullScreen();
        towerhop_fullscreen(l.fullScreen);
    }
}

void frame() {
    Loop& l = *g_loop;
    if (l.hidden || !l.renderer) return;
    const double now = emscripten_get_now();
    if (!frameDue(l, now)) return;
    readGamepads(l);
    const double interval = l.frame == 0 || l.resumed ? kFrameMs : now - l.last;
    l.resumed = false;
    l.last = now;
    World& w = *l.world;
    l.stepper.advance(w, float(interval / 1000.0), [&] {
        if (l.config.onFrame) l.config.onFrame(w, l.frame);
    });
    applySettings(l);
    const ViewInfo view = l.renderer->draw(w, l.width, l.height);
    w.runGui();
    l.painter->paint(w, view);
    if (auto* out = w.service<AudioOutput>()) out->endFrame();
    const double work = emscripten_get_now() - now;
    l.chooser.addFrame(work);  // the buffer's width follows what the frame cost
    towerhop_frame_time(work, interval);
    web_page::publish("frames", double(++l.frame));
    if (l.frame == 1) towerhop_first_frame();
}

enum class Phase { Down = 0, Move = 1, Up = 2 };
}  // namespace

extern "C" {
// One event of the primary pointer, in drawing-buffer pixels from the bottom left, for the next
// frame's input phase.
EMSCRIPTEN_KEEPALIVE void towerhop_pointer(int phase, double x, double y) {
    if (!g_loop || !g_loop->renderer) return;
    Input& in = g_loop->world->input();
    const Vec2 p{float(x), float(y)};
    if (Phase(phase) == Phase::Down) {
        in.press(p);
        return;
    }
    in.move(p);
    if (Phase(phase) == Phase::Up) in.release();
}

// The page covered the game with a notice of its own (a phone held sideways): the run pauses.
EMSCRIPTEN_KEEPALIVE void towerhop_page_covered() {
    if (g_loop) pauseRun(*g_loop);
}

// The page entered or left full screen, by the game's asking or the browser's own (Esc).
EMSCRIPTEN_KEEPALIVE void towerhop_fullscreen_changed(int on) {
    if (!g_loop) return;
    g_loop->fullScreen = on != 0;
    g_loop->world->screen().setWindowFullScreen(on != 0);
    web_page::publish("fullScreen", on);
}
}

namespace web_page {
double cssPixelsPerPixel() {
    return g_loop ? g_loop->cssWidth / std::max(g_loop->width, 1) : 1.0;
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
    l->context = ctx;
    l->hidden = towerhop_page_hidden() != 0;
    g_loop = l;
    World& w = *l->world;
    measureCanvas(*l);
    if (auto audio = OpenAlOutput::create(w.log())) w.setService<AudioOutput>(std::move(audio));
    w.setService<UrlOpener>(std::make_unique<WebUrlOpener>(w.log()));
    w.loadScene(l->config.scene);
    if (!makeDrawers(*l, err)) return false;
    listen(*l);
    emscripten_set_main_loop(frame, 0, 0);
    return true;
}
