#include "platform/input/input.h"

void Input::press(Vec2 position) { m_pending.push_back({Kind::Press, position}); }
void Input::move(Vec2 position) { m_pending.push_back({Kind::Move, position}); }
void Input::release() { m_pending.push_back({Kind::Release, m_position}); }

void Input::beginFrame() {
    m_down = false;
    m_up = false;
    for (const auto& e : m_pending) {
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
                if (m_physicallyDown) m_up = true;
                m_physicallyDown = false;
                break;
        }
    }
    m_pending.clear();
    // Held in the frame it went down, even when it also went up in that frame.
    m_held = m_physicallyDown || m_down;
}
