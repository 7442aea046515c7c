#include "platform/core/frame_stepper.h"

#include <cmath>

#include "platform/core/world.h"

int FrameStepper::framesFor(float wallSeconds) {
    double wall = std::isfinite(wallSeconds) && wallSeconds > 0 ? double(wallSeconds) : 0.0;
    const double frame = double(kFrame);
    const double whole = std::round(wall / frame);
    if (whole >= 1 && std::abs(wall - whole * frame) < kSnap) wall = whole * frame;
    m_owed += wall;
    // The small tolerance keeps a sum of even frames, rounded in floating point, from falling a
    // hair short of its count.
    int frames = int(std::floor(m_owed / frame + 1e-6));
    if (frames > kMostFrames) {
        m_owed = 0;  // the stall beyond the cap is dropped
        return kMostFrames;
    }
    m_owed = std::max(0.0, m_owed - frames * frame);
    return frames;
}

int FrameStepper::advance(World& w, float wallSeconds, const std::function<void()>& afterEach) {
    const int frames = framesFor(wallSeconds);
    for (int i = 0; i < frames; ++i) {
        w.step(kFrame);
        if (afterEach) afterEach();
    }
    return frames;
}
