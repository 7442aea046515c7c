// launch/run_watch.h
// When the headless autoplay stops a run the game has not ended: at the time cap, or sooner when the
// bot has climbed no new layer for a while below the layer where crumbling begins (nothing there
// pushes the ball, so such a run would wait for ever). Told the game time at each frame rather than
// reading a clock, so that a test can walk a run of many minutes in a moment.
#pragma once

enum class RunStop { none, capped, stalled };

class RunWatch {
public:
    static constexpr float kCapSeconds = 600.0f;   // a run that lasts this long is ended
    static constexpr float kStallSeconds = 90.0f;  // this long without a new layer, while still safe

    explicit RunWatch(float start) : m_start(start), m_bestSince(start) {}
    // The run at game time now, with its best score so far and whether it is still below the layer
    // where crumbling begins (the controller's safety flag): whether to stop it, and why.
    [[nodiscard]] RunStop see(float now, int best, bool safe) {
        if (best > m_best) {
            m_best = best;
            m_bestSince = now;
        }
        if (safe && now - m_bestSince > kStallSeconds) return RunStop::stalled;
        if (now - m_start > kCapSeconds) return RunStop::capped;
        return RunStop::none;
    }

private:
    float m_start;      // game time the run began, seconds
    float m_bestSince;  // game time of the last new layer, seconds
    int m_best = -1;    // best score seen so far
};
