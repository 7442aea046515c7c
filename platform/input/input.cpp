#include "platform/input/input.h"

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

void Input::beginFrame() {
    // A claim lasts until the release it ends with has been seen for one frame.
    if (m_up || !m_physicallyDown) m_claimed = false;
    m_down = false;
    m_up = false;
    m_back = m_backPending;
    m_backPending = false;
    size_t used = 0;
    for (; used < m_pending.size(); ++used) {
        const PendingEvent& e = m_pending[used];
        // A press and its release never share a frame: the release waits for the next one, so a
        // quick click reads as a press, then a release, like a finger on a phone.
        if (e.kind == Kind::Release && m_down) break;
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
    m_pending.erase(m_pending.begin(), m_pending.begin() + long(used));
    // Held in the frame it went down and every frame until it goes up.
    m_held = m_physicallyDown || m_down;
    if (m_router) m_router(*this);
}
