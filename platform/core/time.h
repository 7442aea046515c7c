// platform/core/time.h
// Game time of one World: the frame time of the current frame and the time since start.
#pragma once

#include <cstdint>

class Time {
public:
    [[nodiscard]] float deltaTime() const { return m_deltaTime; }  // seconds of this frame
    [[nodiscard]] float time() const { return float(m_time); }     // seconds since start
    [[nodiscard]] double timeExact() const { return m_time; }
    [[nodiscard]] uint64_t frameCount() const { return m_frame; }  // frames begun so far
    [[nodiscard]] float fixedDeltaTime() const { return 0.02f; }   // the physics step

    void advance(float dt) {
        m_deltaTime = dt;
        m_time += double(dt);
        ++m_frame;
    }

private:
    float m_deltaTime = 0;
    double m_time = 0;
    uint64_t m_frame = 0;
};
