// platform/routines/async_operation.h
// An operation the platform completes over some frames (a scene load, say); routines await it and
// listeners hear when it is done.
#pragma once

#include <functional>
#include <vector>

class AsyncOperation {
public:
    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] float progress() const { return m_progress; }
    void setProgress(float p) { m_progress = p; }
    // Marks the operation done and calls the completion listeners once.
    void complete();
    void onCompleted(std::function<void()> fn);

private:
    bool m_done = false;
    float m_progress = 0;
    std::vector<std::function<void()>> m_completed;
};
