// platform/routines/routine.h
// A timed routine: a C++20 coroutine that a component starts and the World's scheduler resumes.
//   Routine 主逻辑::失败动画() { co_await seconds(2.0f); 失败表现(); }
// A routine runs to its first wait inside the call that starts it, then resumes in the routine
// phase of a later frame: after one frame, after N seconds of game time, or once an asynchronous
// operation is done.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>

#include "platform/routines/async_operation.h"

class Routine {
public:
    enum class WaitKind { None, Frame, Seconds, Operation };
    struct Wait {
        WaitKind kind = WaitKind::None;
        float seconds = 0;
        std::shared_ptr<AsyncOperation> op;
    };

    struct promise_type {
        Wait wait;                 // what the routine waits for at its current suspension
        std::exception_ptr error;  // an exception that ended the routine
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler, which destroys it.
    [[nodiscard]] Handle release() {
        Handle h = m_handle;
        m_handle = {};
        return h;
    }

private:
    Handle m_handle;
};

// The awaitables a routine uses.
struct WaitAwaiter {
    Routine::Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

// Resume on the next frame.
[[nodiscard]] inline WaitAwaiter nextFrame() {
    return {{Routine::WaitKind::Frame, 0, nullptr}};
}
// Resume on the first frame at which this many seconds of game time have passed.
[[nodiscard]] inline WaitAwaiter seconds(float s) {
    return {{Routine::WaitKind::Seconds, s, nullptr}};
}
// Resume once the operation is done (on the frame after it was started, at the earliest).
[[nodiscard]] inline WaitAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) {
    return {{Routine::WaitKind::Operation, 0, std::move(op)}};
}
