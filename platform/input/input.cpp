#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

void Input::press(Vec2 position) {
    m_pending.push_back({Kind::Press, position});
}
void Input::move(Vec2 position) {
    m_pending.push_back({Kind::Move, position});
}
void Input::release() {
    Vec2 at = m_position;
    for (const auto& e : m_pending) at = e.position;  // where the queued events leave the pointer
    m_pending.push_back({Kind::Release, at});
}

void Input::pressButton(InputButton b) {
    m_pending.push_back({Kind::ButtonDown, {}, b});
}
void Input::releaseButton(InputButton b) {
    m_pending.push_back({Kind::ButtonUp, {}, b});
}
void Input::releaseAllButtons() {
    m_pending.push_back({Kind::ButtonsUp, {}});
}
void Input::setStickTurn(float lean) {
    m_pending.push_back({Kind::Stick, {}, InputButton::Count, std::clamp(lean, -1.0f, 1.0f)});
}

float Input::stickLean(float raw) {
    const float r = std::clamp(raw, -1.0f, 1.0f);
    const float past = (std::fabs(r) - kStickDeadZone) / (1.0f - kStickDeadZone);
    return past > 0 ? std::copysign(past, r) : 0.0f;
}

float Input::turn() const {
    const float keys = float(buttonHeld(InputButton::TurnRight)) - float(buttonHeld(InputButton::TurnLeft));
    return std::clamp(keys + m_stick, -1.0f, 1.0f);
}

bool Input::apply(const PendingEvent& e) {
    // A press and its release never share a frame: the release waits for the next one, so a
    // quick click reads as a press, then a release, like a finger on a phone.
    switch (e.kind) {
        case Kind::Press:
            m_position = e.position;
            if (!m_physicallyDown) m_down = true;
            m_physicallyDown = true;
            break;
        case Kind::Move:
            m_position = e.position;
            break;
        case Kind::Release:
            if (m_down) return false;
            if (m_physicallyDown) m_up = true;
            m_physicallyDown = false;
            break;
        case Kind::ButtonDown: {
            ButtonState& b = m_buttons[size_t(e.button)];
            if (b.sources++ == 0) b.pressed = true;
            break;
        }
        case Kind::ButtonUp: {
            ButtonState& b = m_buttons[size_t(e.button)];
            if (b.pressed && b.sources == 1) return false;
            b.sources = std::max(0, b.sources - 1);
            break;
        }
        case Kind::ButtonsUp:
            for (const ButtonState& b : m_buttons)
                if (b.pressed) return false;
            for (ButtonState& b : m_buttons) b.sources = 0;
            m_stick = 0;
            break;
        case Kind::Stick:
            m_stick = e.lean;
            break;
    }
    return true;
}

void Input::beginFrame() {
    // A claim lasts until the release it ends with has been seen for one frame.
    if (m_up || !m_physicallyDown) m_claimed = false;
    m_down = false;
    m_up = false;
    for (ButtonState& b : m_buttons) b.pressed = false;
    if (m_feed) {
        m_pending.clear();
        m_feed(*this);
    }
    size_t used = 0;
    while (used < m_pending.size() && apply(m_pending[used])) ++used;
    if (m_watch) m_watch(std::span<const InputEvent>(m_pending.data(), used));
    m_pending.erase(m_pending.begin(), m_pending.begin() + long(used));
    // Held in the frame it went down and every frame until it goes up.
    m_held = m_physicallyDown || m_down;
    if (m_router) m_router(*this);
    if (m_buttonRouter) m_buttonRouter(*this);
}
