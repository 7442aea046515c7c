#include "platform/app/x11_window_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <cstdio>

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
// Xlib calls its error handler with no room for a context of ours: what the handler learns is
// kept here, for the one window a process opens.
std::atomic<unsigned long> g_watched{0};
std::atomic<bool> g_lost{false};
std::atomic<bool> g_reported{false};

// An error on the watched window means it is gone: the frame loop ends. Any other error is
// reported once and the game goes on, where Xlib's default would end it.
int onXError(Display* display, XErrorEvent* e) {
    if (g_watched != 0 && e->resourceid == g_watched) {
        g_lost = true;
        return 0;
    }
    if (!g_reported.exchange(true)) {
        char text[256] = {};
        XGetErrorText(display, e->error_code, text, sizeof text);
        std::fprintf(stderr, "window: X error ignored: %s (request %d.%d)\n", text, int(e->request_code),
                     int(e->minor_code));
    }
    return 0;
}
}  // namespace

X11WindowWatch::X11WindowWatch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    m_display = info.info.x11.display;
    m_window = info.info.x11.window;
    g_watched = m_window;
    g_lost = false;
    XSetErrorHandler(onXError);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// The handler stays: the window's and the display's own teardown after the loop may still fail on
// the vanished window.
X11WindowWatch::~X11WindowWatch() = default;

bool X11WindowWatch::destroys(const SDL_Event& e) const {
    if (m_window == 0 || e.type != SDL_SYSWMEVENT || !e.syswm.msg) return false;
    const SDL_SysWMmsg& m = *e.syswm.msg;
    if (m.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = m.msg.x11.event;
    return x.type == DestroyNotify && x.xdestroywindow.window == m_window;
}

bool X11WindowWatch::lost() {
    return g_lost;
}

void X11WindowWatch::settle() const {
    if (m_display) XSync(static_cast<Display*>(m_display), False);
}
#else
X11WindowWatch::X11WindowWatch(SDL_Window*) {}
X11WindowWatch::~X11WindowWatch() = default;
bool X11WindowWatch::destroys(const SDL_Event&) const {
    return false;
}
bool X11WindowWatch::lost() {
    return false;
}
void X11WindowWatch::settle() const {}
#endif
