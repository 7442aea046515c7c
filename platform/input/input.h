// platform/input/input.h
// The primary pointer (first mouse button or first touch) as the game sees it in one frame: whether
// it went down, is held, or went up during the frame, and where it is in screen pixels (origin at
// the bottom left, as the game's drag maths expects). The window feeds real events; tests and the
// autoplayer queue scripted ones, which take effect at the next frame's input phase. A release that
// follows a press in the same frame is held back one frame, so every tap has a pressed frame.
#pragma once

#include <vector>

#include "platform/core/math.h"

class Input {
public:
    [[nodiscard]] bool pointerDown() const { return m_down; }  // pressed during this frame
    [[nodiscard]] bool pointerHeld() const { return m_held; }  // down in this frame
    [[nodiscard]] bool pointerUp() const { return m_up; }      // released during this frame
    [[nodiscard]] Vec2 pointerPosition() const { return m_position; }

    // Events for the next frame, in order.
    void press(Vec2 position);
    void move(Vec2 position);
    void release();
    // A press and a release: a tap. The press shows this frame, the release the next one.
    void tap(Vec2 position) {
        press(position);
        release();
    }

    // The input phase: applies the queued events to this frame's state.
    void beginFrame();

private:
    enum class Kind { Press, Move, Release };
    struct PendingEvent {
        Kind kind;
        Vec2 position;
    };
    std::vector<PendingEvent> m_pending;
    bool m_down = false, m_held = false, m_up = false;
    bool m_physicallyDown = false;
    Vec2 m_position{0, 0};
};
