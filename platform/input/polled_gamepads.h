// platform/input/polled_gamepads.h
// Gamepads that are read by polling, as a browser's Gamepad API gives them: each frame the state of
// every pad slot in the standard mapping, turned into the button presses the window's gamepads make
// (A jumps, B goes back, Start pauses, the d-pad's left and right turn, every d-pad direction moves
// a panel's focus, the left stick turns past its dead zone). A press is sent when a button goes
// down and a release when it comes up; a pad that goes away (unplugged, or no longer in the standard
// mapping) lets go of everything it held. Pure translation, so a test feeds it samples.
#pragma once

#include <array>
#include <vector>

class Input;

// One pad slot as polled: the standard mapping's buttons (0 A, 1 B, 9 Start, 12 to 15 the d-pad's
// up, down, left, right) and the left stick's sideways lean, -1 (left) to 1.
struct GamepadSample {
    static constexpr int kButtons = 17;  // buttons of the standard mapping
    bool connected = false;              // a pad in the standard mapping is in the slot
    std::array<bool, kButtons> buttons{};
    float stickX = 0;
};

class PolledGamepads {
public:
    // The frame's samples, one per slot (the slot's index is the pad's); slots missing from the
    // list are pads gone.
    void update(const std::vector<GamepadSample>& pads, Input& in);

private:
    struct Pad {
        std::array<bool, GamepadSample::kButtons> held{};  // the buttons sent down and not yet up
        float lean = 0;                                    // the stick's lean past its dead zone
    };
    void updatePad(Pad& pad, const GamepadSample& s, Input& in);
    std::vector<Pad> m_pads;  // by slot
    float m_lean = 0;         // the lean last given to the input: the strongest stick's
};
