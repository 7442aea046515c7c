// platform/input/input.h
// The primary pointer (first mouse button or first touch) as the game sees it in one frame: whether
// it went down, is held, or went up during the frame, and where it is in screen pixels (origin at
// the bottom left, as the game's drag maths expects). The window feeds real events; tests and the
// autoplayer queue scripted ones, which take effect at the next frame's input phase. A release that
// follows a press in the same frame is held back one frame, so every tap has a pressed frame.
//
// The UI sees each press first: a router, set once, runs at the end of the input phase and may
// claim the press for a control. A claimed press is the UI's until its release: the game reads no
// press, hold or release for it, so a click on a button is never also a tap on the game.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/math.h"

class Input {
public:
    // The game's view: empty while the UI holds the pointer.
    [[nodiscard]] bool pointerDown() const { return m_down && !m_claimed; }  // pressed during this frame
    [[nodiscard]] bool pointerHeld() const { return m_held && !m_claimed; }  // down in this frame
    [[nodiscard]] bool pointerUp() const { return m_up && !m_claimed; }      // released during this frame
    [[nodiscard]] Vec2 pointerPosition() const { return m_position; }

    // The pointer whatever the UI did with it (for the router itself).
    [[nodiscard]] bool rawDown() const { return m_down; }
    [[nodiscard]] bool rawHeld() const { return m_held; }
    [[nodiscard]] bool rawUp() const { return m_up; }
    // The UI takes the current press, up to and including its release.
    void claim() { m_claimed = true; }
    [[nodiscard]] bool claimed() const { return m_claimed; }
    // Runs at the end of every input phase, after the pointer state is known.
    void setRouter(std::function<void(Input&)> router) { m_router = std::move(router); }
    [[nodiscard]] bool hasRouter() const { return bool(m_router); }

    // The back key (Escape on a desktop): true in the one frame after it was pressed.
    [[nodiscard]] bool backPressed() const { return m_back; }
    void pressBack() { m_backPending = true; }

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
    bool m_claimed = false;  // the current press (or the release just seen) belongs to the UI
    bool m_back = false, m_backPending = false;
    Vec2 m_position{0, 0};
    std::function<void(Input&)> m_router;
};
