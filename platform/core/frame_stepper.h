// platform/core/frame_stepper.h
// The game advances in fixed frames of 1/60 s whatever rate the screen draws at, so that a run
// plays the same at 30 or 60 drawn frames a second, in the window, in the browser and headless.
// Each drawn frame tells the stepper its wall time and runs the world frames it pays for: two at
// 30 fps, one at 60, one every other drawn frame at 120. A drawn frame within a little of a whole
// number of game frames counts as exactly that number, so the small jitter of a display's refresh
// does not turn an even 60 into a run of zeros and twos. A stall pays for at most kMostFrames; the
// rest of it is dropped, so the game slows down instead of spiralling into ever longer catch-ups.
#pragma once

#include <functional>

class World;

class FrameStepper {
public:
    static constexpr float kFrame = 1.0f / 60.0f;  // game seconds of one world frame
    static constexpr int kMostFrames = 4;          // world frames one drawn frame may run
    static constexpr double kSnap = 0.002;         // seconds of jitter taken as a whole frame count

    // The world frames a drawn frame of wallSeconds runs; the remainder waits for the next one.
    [[nodiscard]] int framesFor(float wallSeconds);
    // Runs those frames on w, calling afterEach (when given) after every one; returns how many.
    int advance(World& w, float wallSeconds, const std::function<void()>& afterEach = {});
    [[nodiscard]] double owed() const { return m_owed; }  // wall seconds not yet run, under one frame

private:
    double m_owed = 0;
};
