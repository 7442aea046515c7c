/*
 * Compares each pad slot's sample with what was last sent for it and passes on only the changes,
 * so a held button stays one source until it comes up.
 */
#include "platform/input/polled_gamepads.h"

#include <cmath>

#include "platform/input/input.h"

namespace {
constexpr InputButton kNone = InputButton::Count;

// What each button of the standard mapping presses, as a window's gamepad does (at most two).
std::array<InputButton, 2> pressesOf(size_t button) {
    switch (button) {
        case 0:
            return {InputButton::Jump, kNone};
        case 1:
            return {InputButton::Back, kNone};
        case 9:
            return {InputButton::Pause, kNone};
        case 12:
            return {InputButton::NavUp, kNone};
        case 13:
            return {InputButton::NavDown, kNone};
        case 14:
            return {InputButton::TurnLeft, InputButton::NavLeft};
        case 15:
            return {InputButton::TurnRight, InputButton::NavRight};
        default:
            return {kNone, kNone};
    }
}
}  // namespace

void PolledGamepads::update(const std::vector<GamepadSample>& pads, Input& in) {
    // Never shrinks: a slot missing from a later list still gets an empty sample below, which
    // releases its buttons.
    if (m_pads.size() < pads.size()) m_pads.resize(pads.size());
    float strongest = 0;
    for (size_t i = 0; i < m_pads.size(); ++i) {
        updatePad(m_pads[i], i < pads.size() ? pads[i] : GamepadSample{}, in);
        // On a tie the lower slot wins: leans of -0.6 and 0.6 give -0.6.
        if (std::fabs(m_pads[i].lean) > std::fabs(strongest)) strongest = m_pads[i].lean;
    }
    // Idle pads send nothing, so they leave alone a lean that other code set.
    if (strongest == m_lean) return;
    m_lean = strongest;
    in.setStickTurn(strongest);
}

void PolledGamepads::updatePad(Pad& pad, const GamepadSample& s, Input& in) {
    for (size_t b = 0; b < pad.held.size(); ++b) {
        const bool down = s.connected && s.buttons[b];
        if (down == pad.held[b]) continue;
        pad.held[b] = down;
        // Button 14 presses TurnLeft and NavLeft, then releases both, which keeps the input's
        // source counts balanced.
        for (InputButton press : pressesOf(b)) {
            if (press == kNone) continue;
            if (down)
                in.pressButton(press);
            else
                in.releaseButton(press);
        }
    }
    pad.lean = s.connected ? Input::stickLean(s.stickX) : 0.0f;
}
