// platform/app/x11_window_watch.h
// A window the window system destroys (a session ending, a tool such as `xdotool windowclose`)
// sends no close request: the window is simply gone, and the next call on it is an X error, which
// Xlib's own handler answers by ending the process with a failure. This watch notices the window's
// destruction among the window's events, and turns the X errors of calls on the vanished window
// into a notice that it is gone, so that the game ends as if the player had closed it. It does
// nothing when the window is not an X11 one.
#pragma once

struct SDL_Window;
union SDL_Event;

class X11WindowWatch {
public:
    // Starts watching the window: asks SDL for the window system's own events and installs the
    // error handler. Call once the window exists.
    explicit X11WindowWatch(SDL_Window* window);
    ~X11WindowWatch();
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;

    // True when the event says the window was destroyed.
    [[nodiscard]] bool destroys(const SDL_Event& e) const;
    // True once a call on the window failed because it no longer exists.
    [[nodiscard]] static bool lost();
    // Waits for the answers to every request sent so far, so that an error on the vanished window
    // still reaches this watch's handler: call after destroying the window and before SDL_Quit,
    // which puts Xlib's own handler back before it closes the display.
    void settle() const;

private:
    void* m_display = nullptr;   // the X display; null when not on X11
    unsigned long m_window = 0;  // the X window id; 0 when not on X11
};
