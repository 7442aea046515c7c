/*
 * Destroys the coroutine a Routine still owns, and runs an operation's listeners on completion, or
 * at once when they register later.
 */
#include "platform/routines/routine.h"

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

void AsyncOperation::complete() {
    if (m_done) return;
    // Set first, so a listener registered during the calls runs immediately.
    m_done = true;
    m_progress = 1;
    auto listeners = std::move(m_completed);
    for (auto& fn : listeners) fn();
}

void AsyncOperation::onCompleted(std::function<void()> fn) {
    if (m_done) {
        fn();
        return;
    }
    m_completed.push_back(std::move(fn));
}
