// platform/core/time.h
// Time of one World. Game time runs at the time scale (1 normally, 0 while the run is frozen under
// the pause panel): routines' second-waits, physics, delayed destroys and the per-frame rules read
// it. Unscaled time is the frame clock itself, for what must move while the game stands still (a
// panel's fade and scale).
#pragma once

#include <algorithm>
#include <cstdint>

class Time {
public:
    [[nodiscard]] float deltaTime() const { return m_deltaTime; }  // game seconds of this frame
    [[nodiscard]] float time() const { return float(m_time); }     // game seconds since start
    [[nodiscard]] double timeExact() const { return m_time; }
    [[nodiscard]] float unscaledDeltaTime() const { return m_unscaledDeltaTime; }  // seconds of this frame
    [[nodiscard]] double unscaledTime() const { return m_unscaledTime; }           // seconds since start
    [[nodiscard]] uint64_t frameCount() const { return m_frame; }                  // frames begun so far
    [[nodiscard]] float fixedDeltaTime() const { return 0.02f; }                   // the physics step
    [[nodiscard]] float timeScale() const { return m_timeScale; }
    // Game seconds per second of the frame clock, from the next frame on; never below 0.
    void setTimeScale(float scale) { m_timeScale = std::max(scale, 0.0f); }

    void advance(float dt) {
        m_unscaledDeltaTime = dt;
        m_unscaledTime += double(dt);
        m_deltaTime = dt * m_timeScale;
        m_time += double(m_deltaTime);
        ++m_frame;
    }

private:
    float m_deltaTime = 0;
    double m_time = 0;
    float m_unscaledDeltaTime = 0;
    double m_unscaledTime = 0;
    float m_timeScale = 1;
    uint64_t m_frame = 0;
};
