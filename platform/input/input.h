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
//
// Beside the pointer, the game reads buttons by what they do, whatever device presses them (a key,
// a gamepad button, a browser key): each is held while any of its sources is down, pressed in the
// frame it goes down, and like the pointer a press and its release never share a frame. A stick
// adds a steady turn of its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/core/math.h"

// What a key or a gamepad button does in the game.
enum class InputButton {
    Jump,       // Space, Up; a gamepad's A
    TurnLeft,   // Left held; the d-pad's left
    TurnRight,  // Right held; the d-pad's right
    Back,       // Escape, Backspace; a gamepad's B
    Confirm,    // Enter: the focused control, the menu's play control
    Pause,      // a gamepad's Start
    // Moving the focus between a panel's controls: the arrow keys and the d-pad press these beside
    // their play buttons, and only panels read them, so in a run the arrows still jump and turn.
    NavUp,
    NavDown,
    NavLeft,
    NavRight,
    Count
};

// One change of the input, as queued for a frame and applied in its input phase.
struct InputEvent {
    enum class Kind : uint8_t { Press, Move, Release, ButtonDown, ButtonUp, ButtonsUp, Stick };
    Kind kind = Kind::Move;
    Vec2 position{0, 0};                      // Press, Move, Release: where, in screen pixels
    InputButton button = InputButton::Count;  // ButtonDown, ButtonUp
    float lean = 0;                           // Stick: -1 to 1
    bool operator==(const InputEvent&) const = default;
};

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
    // Runs after the router, for buttons that act on controls (confirm on a menu): in the input
    // phase, as a click does, so what a control starts sees the frame a click would have.
    void setButtonRouter(std::function<void(Input&)> router) { m_buttonRouter = std::move(router); }

    // The back key (Escape on a desktop): true in the one frame after it was pressed.
    [[nodiscard]] bool backPressed() const { return buttonPressed(InputButton::Back); }
    void pressBack() {
        pressButton(InputButton::Back);
        releaseButton(InputButton::Back);
    }

    [[nodiscard]] bool buttonPressed(InputButton b) const { return m_buttons[size_t(b)].pressed; }
    [[nodiscard]] bool buttonHeld(InputButton b) const { return m_buttons[size_t(b)].sources > 0; }
    // The turn asked for, from -1 (left) to 1 (right): the turn buttons held and the stick.
    [[nodiscard]] float turn() const;
    // Events for the next frame, in order with the pointer's. A source that presses twice must
    // release twice: Space and Up held together jump once and stay held until both are up.
    void pressButton(InputButton b);
    void releaseButton(InputButton b);
    // Every button goes up (the window lost the keyboard, so its releases will not come).
    void releaseAllButtons();
    // A stick's sideways lean, -1 to 1, from the next frame on.
    void setStickTurn(float lean);
    // A stick's raw sideways reading (-1 to 1) as a lean: nothing within the dead zone, then rising
    // from 0 to 1 past it, so a stick at rest never creeps.
    static constexpr float kStickDeadZone = 0.25f;
    [[nodiscard]] static float stickLean(float raw);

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

    // Replays. The watch sees, at each input phase, the events it applied, in order: what a run
    // needs to be played again. A feed, once set, is the frames' only source: at the start of each
    // input phase whatever else was queued is dropped and the feed queues the frame's events.
    using Watch = std::function<void(std::span<const InputEvent>)>;
    void setWatch(Watch watch) { m_watch = std::move(watch); }
    void setFeed(std::function<void(Input&)> feed) { m_feed = std::move(feed); }
    void queue(const InputEvent& e) { m_pending.push_back(e); }

private:
    using Kind = InputEvent::Kind;
    using PendingEvent = InputEvent;
    struct ButtonState {
        int sources = 0;       // keys and buttons holding it down
        bool pressed = false;  // went down during this frame
    };
    [[nodiscard]] bool apply(const PendingEvent& e);  // false: the event waits for the next frame
    std::array<ButtonState, size_t(InputButton::Count)> m_buttons{};
    float m_stick = 0;
    std::vector<PendingEvent> m_pending;
    bool m_down = false, m_held = false, m_up = false;
    bool m_physicallyDown = false;
    bool m_claimed = false;  // the current press (or the release just seen) belongs to the UI
    Vec2 m_position{0, 0};
    std::function<void(Input&)> m_router;
    std::function<void(Input&)> m_buttonRouter;
    Watch m_watch;
    std::function<void(Input&)> m_feed;
};
