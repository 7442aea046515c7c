// platform/app/frame_pacer.h
// Holds the window to the frame rate the game asks for: it waits out what is left of each frame's
// share of the second, keeping a steady beat instead of drifting by each frame's lateness. When the
// display's vertical sync already gives that rate, it leaves the wait to the swap.
#pragma once

#include <chrono>

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The swap interval for a target rate on a display refreshing at refreshHz (0: unknown): 1 when
    // they match, so the swap itself keeps the beat without tearing; 0 otherwise.
    [[nodiscard]] static int swapIntervalFor(int targetFps, int refreshHz);

    // Waits until the next frame is due at targetFps (no wait when it is 0 or less). With vsync on,
    // the swap does most of the waiting, so only a frame that ran far ahead is held back.
    void wait(int targetFps, bool vsync);

private:
    Clock::time_point m_next{};  // when the next frame is due
    int m_fps = 0;               // the rate m_next was set for
};
