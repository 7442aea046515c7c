// The game's fixed frames against the rate the screen draws at.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/core/frame_stepper.h"
#include "platform/core/world.h"

namespace {
// World frames each of n drawn frames of the same wall time runs.
std::vector<int> framesOver(float wall, int n) {
    // One stepper serves all n calls, because time short of a whole frame is carried into the next
    // call.
    FrameStepper s;
    std::vector<int> counts;
    for (int i = 0; i < n; ++i) counts.push_back(s.framesFor(wall));
    return counts;
}
}  // namespace

TEST(FrameStepper, GameTimeKeepsToTheWallWhateverTheDrawnRate) {
    struct Case {
        const char* name;
        float wall;
        int drawn, worldFrames;
    };
    // Ten seconds at 60 world frames a second give 600. The late refresh adds up to 10.5 s, which
    // counted exactly would be 630, so 0.0175 s has to count as one frame.
    for (auto c :
         {Case{"60 fps", 1.0f / 60, 600, 600}, Case{"30 fps", 1.0f / 30, 300, 600},
          Case{"120 fps", 1.0f / 120, 1200, 600}, Case{"60 fps with a late refresh", 0.0175f, 600, 600},
          Case{"45 fps", 1.0f / 45, 450, 600}}) {
        const auto counts = framesOver(c.wall, c.drawn);
        EXPECT_NEAR(std::accumulate(counts.begin(), counts.end(), 0), c.worldFrames, 1) << c.name;
        // The total alone would also pass if frames piled up; at 45 fps each draw owes 1.33
        // frames, so counts mix 1 and 2.
        for (int n : counts) EXPECT_LE(n, 2) << c.name << ": frames come evenly, never in bursts";
    }
}

TEST(FrameStepper, EvenRatesRunTheSameCountEveryDrawnFrame) {
    for (int n : framesOver(1.0f / 30, 100)) EXPECT_EQ(n, 2);
    for (int n : framesOver(1.0f / 60, 100)) EXPECT_EQ(n, 1);
    // A display's jitter around 60 Hz is still one frame each time, never zero and then two.
    FrameStepper s;
    // The first value is just under 1/60, so plain accumulation would give 0 here.
    for (float wall : {0.0166f, 0.0168f, 0.0165f, 0.0169f, 0.0167f}) EXPECT_EQ(s.framesFor(wall), 1) << wall;
    const auto at120 = framesOver(1.0f / 120, 6);
    EXPECT_EQ(at120, (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

TEST(FrameStepper, AStallRunsAtMostTheCapAndDropsTheRest) {
    FrameStepper s;
    EXPECT_EQ(s.framesFor(2.0f), FrameStepper::kMostFrames);
    // Two seconds are about 120 frames; what exceeds the cap is dropped, so the next normal draw
    // runs one.
    EXPECT_EQ(s.owed(), 0.0) << "the stall is not paid back later";
    EXPECT_EQ(s.framesFor(1.0f / 60), 1);
    EXPECT_EQ(s.framesFor(4.0f / 60), 4) << "the cap itself is still run in full";
    // NaN compares false with everything, so a plain "wall <= 0" check would not catch it.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) EXPECT_EQ(s.framesFor(bad), 0);
}

TEST(FrameStepper, AdvanceStepsTheWorldByWholeFrames) {
    World w;
    FrameStepper s;
    int seen = 0;
    EXPECT_EQ(s.advance(w, 1.0f / 30, [&] { ++seen; }), 2);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(w.time().frameCount(), 2u);
    // The world is stepped by the fixed frame, not by the 1/30 s that was drawn.
    EXPECT_FLOAT_EQ(w.time().deltaTime(), FrameStepper::kFrame);
}
