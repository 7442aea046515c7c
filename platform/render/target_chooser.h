// platform/render/target_chooser.h
// Chooses the width of the 3D target from what the frames just drawn cost: the largest width whose
// slow frames (the 99th percentile, not the mean: a steady rate with a stutter in it is what a
// player sees) hold within the frame budget of the target rate. It steps down as soon as a second
// of frames misses the budget, and back up only after a quiet while, when the frames leave room
// for the larger width's pixels; a step up that had to be taken back doubles the quiet while
// before that width is tried again, so the choice settles instead of see-sawing. A width the player
// chose wins over all of it. No GL and no clock: the window and the browser feed it frame times.
#pragma once

#include <cstddef>
#include <vector>

class TargetChooser {
public:
    static constexpr int kWidths[] = {1080, 720, 540, 480, 360};  // the steps below the ceiling, pixels
    static constexpr int kSettleFrames = 8;     // frames after a change not measured: the target is rebuilt
    static constexpr int kMeasuredFrames = 60;  // frames whose p99 judges a width
    static constexpr double kQuietSeconds = 4;  // at the target rate, of frames within budget before a try up
    static constexpr double kMaxQuietSeconds = 64;
    static constexpr double kMissedBy = 1.0;  // a p99 this far over the budget misses it
    // ... when the swap waits for the display: a frame that keeps up then costs the whole budget
    // already, one that misses it costs twice as much.
    static constexpr double kMissedByWithVsync = 1.25;
    static constexpr double kDownFill = 0.85;  // a step down aims for this share of the budget
    static constexpr double kUpFill = 0.75;    // a step up must leave this much of it, predicted

    // The frame's limits: the largest width the frame may have (the game's asked resolution, within
    // the window), the target frame rate (0 or less: 60), the player's own choice of width (0:
    // none, the frame's cost chooses), and whether the swap waits for the display's refresh.
    void setLimits(int ceiling, int targetFps, int playerWidth, bool vsync = false);
    // One frame drawn at width(), its cost in milliseconds (the wait for the next frame left out).
    void addFrame(double milliseconds);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int changes() const { return m_changes; }  // automatic steps taken so far

private:
    [[nodiscard]] double budget() const { return 1000.0 / (m_fps > 0 ? m_fps : 60); }
    [[nodiscard]] double p99(std::size_t lastFrames) const;
    [[nodiscard]] std::vector<int> ladder() const;  // the widths allowed, largest first
    [[nodiscard]] double quietFor(int width) const;
    void stepDown(double p99);
    void tryStepUp();
    void change(int width);

    int m_ceiling = 1080, m_fps = 60, m_playerWidth = 0;
    bool m_vsync = false;
    int m_width = 0;  // 0 until the first limits arrive
    int m_changes = 0;
    int m_settle = kSettleFrames;
    std::vector<double> m_frames;  // costs at the current width since it was chosen, ms
    int m_quietFrames = 0;         // frames measured since the last change or try up
    int m_steppedUpTo = 0;         // the width the last step up went to, until a step down
    std::vector<int> m_takenBack;  // widths stepped up to that then missed, once each time
};
