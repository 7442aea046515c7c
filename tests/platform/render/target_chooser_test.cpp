// The 3D target's width chosen from the frames' cost: slow frames step it down, a quiet while steps
// it back up, it settles instead of see-sawing, and the player's own choice is kept.
#include "platform/render/target_chooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {
// A machine whose frame costs follow the target's pixels: a fixed part and a part per pixel of a
// portrait target width w wide (w x 16/9 w).
struct Machine {
    double fixedMs = 1.0;
    double msPerMegapixel = 4.5;  // 1080 wide: about 10 ms
    [[nodiscard]] double cost(int width) const {
        const double pixels = double(width) * double(width) * 16.0 / 9.0;
        return fixedMs + msPerMegapixel * pixels / 1e6;
    }
};

// Feeds frames for the given seconds of frame time, each costing what `cost` says at the width
// chosen for it.
void play(TargetChooser& c, double seconds, const std::function<double(int width, int frame)>& cost) {
    double spent = 0;
    for (int frame = 0; spent < seconds * 1000.0; ++frame) {
        const double ms = cost(c.width(), frame);
        c.addFrame(ms);
        spent += std::max(ms, 1000.0 / 60.0);  // a paced window draws no faster than its rate
    }
}

void play(TargetChooser& c, double seconds, const Machine& m) {
    play(c, seconds, [&](int w, int) { return m.cost(w); });
}
}  // namespace

TEST(TargetChooser, SlowFramesStepTheTargetDownByTheirP99NotTheirMean) {
    struct Case {
        const char* what;
        double usualMs, slowMs;
        int slowEvery;  // one frame in this many is slow
        int width;      // after 200 frames at a 1080 ceiling and 60 frames a second
    };
    for (const Case c : {
             Case{"every frame within budget", 12, 12, 1, 1080},
             Case{"one hitch a second is the 1 % the p99 leaves out", 10, 40, 60, 1080},
             Case{"a quick mean with a slow frame in every ten", 8, 24, 10, 720},
             Case{"every frame over budget, 720's pixels would still miss", 40, 40, 1, 540},
             Case{"far over budget, down to the smallest step", 300, 300, 1, 360},
         }) {
        TargetChooser chooser;
        chooser.setLimits(1080, 60, 0);
        EXPECT_EQ(chooser.width(), 1080) << c.what << ": the largest width is tried first";
        for (int frame = 0; frame < 200; ++frame) {
            const double ms = frame % c.slowEvery == c.slowEvery - 1 ? c.slowMs : c.usualMs;
            const int w = chooser.width();
            chooser.addFrame(ms * double(w * w) / (1080.0 * 1080.0));
        }
        EXPECT_EQ(chooser.width(), c.width) << c.what;
    }
}

TEST(TargetChooser, TheBudgetFollowsTheTargetRateTheSwapAndTheCeilingTheWindow) {
    struct Case {
        int ceiling, fps;
        double ms;   // every frame at the ceiling
        bool vsync;  // the swap waits for the display, so a frame that keeps up costs the whole budget
        int width;
    };
    for (const Case c :
         {Case{1080, 30, 25, false, 1080}, Case{1080, 60, 25, false, 720}, Case{1080, 0, 25, false, 720},
          Case{1080, 60, 17, false, 720}, Case{1080, 60, 17, true, 1080}, Case{1080, 60, 33, true, 540},
          Case{540, 60, 12, false, 540}, Case{540, 120, 12, false, 360}, Case{1000, 60, 20, false, 720}}) {
        TargetChooser chooser;
        chooser.setLimits(c.ceiling, c.fps, 0, c.vsync);
        play(chooser, 4.0, [&](int w, int) { return c.ms * double(w * w) / double(c.ceiling * c.ceiling); });
        EXPECT_EQ(chooser.width(), c.width) << c.ceiling << " wide at " << c.fps << " fps, " << c.ms << " ms"
                                            << (c.vsync ? " with vsync" : "");
        EXPECT_LE(chooser.width(), c.ceiling);
    }
}

TEST(TargetChooser, AQuietWhileStepsTheTargetBackUp) {
    // A stall brings 1080 down; once the frames are cheap again, 1080 comes back, but not at once.
    TargetChooser chooser;
    chooser.setLimits(1080, 60, 0);
    const Machine quick;
    play(chooser, 5.0, [](int w, int) { return 50.0 * double(w * w) / (1080.0 * 1080.0); });
    ASSERT_LT(chooser.width(), 1080);
    play(chooser, 1.5, quick);
    EXPECT_LT(chooser.width(), 1080) << "a second and a half is not yet a quiet while";
    play(chooser, 30.0, quick);
    EXPECT_EQ(chooser.width(), 1080);
}

TEST(TargetChooser, AWidthWhosePixelsWouldMissIsNotTriedAgain) {
    // 1080 costs 18.6 ms; 720 costs 8.8 ms, and 1080's pixels at that rate would be 19.9 ms, over
    // the 16.7 ms budget: the choice stays put for ten minutes.
    TargetChooser chooser;
    chooser.setLimits(1080, 60, 0);
    const Machine m{1.0, 8.5};
    play(chooser, 600.0, m);
    EXPECT_EQ(chooser.width(), 720);
    EXPECT_EQ(chooser.changes(), 1);
}

TEST(TargetChooser, AStepUpThatMissesIsTakenBackAFewTimesAtMost) {
    // The frames at 720 promise room for 1080, but 1080 costs far more than its pixels say (a cache
    // that no longer holds the target): each try is taken back, ever later, and then no more.
    TargetChooser chooser;
    chooser.setLimits(1080, 60, 0);
    play(chooser, 600.0, [](int w, int) { return w >= 1080 ? 30.0 : 4.0; });
    EXPECT_EQ(chooser.width(), 720);
    EXPECT_LE(chooser.changes(), 7) << "one step down, then at most three tries up and back";
    const int settled = chooser.changes();
    play(chooser, 600.0, [](int w, int) { return w >= 1080 ? 30.0 : 4.0; });
    EXPECT_EQ(chooser.changes(), settled);
}

TEST(TargetChooser, ThePlayersChoiceIsKeptWhateverTheFramesCost) {
    for (const int chosen : {720, 1080}) {
        TargetChooser chooser;
        chooser.setLimits(1080, 60, chosen);
        play(chooser, 10.0, [](int, int) { return 60.0; });
        EXPECT_EQ(chooser.width(), chosen) << "slow frames";
        play(chooser, 30.0, [](int, int) { return 1.0; });
        EXPECT_EQ(chooser.width(), chosen) << "quick frames";
        EXPECT_EQ(chooser.changes(), 0);
    }
}

TEST(TargetChooser, WithoutAChoiceTheFramesChooseAgainFromThePlayersWidth) {
    TargetChooser chooser;
    chooser.setLimits(1080, 60, 720);
    play(chooser, 2.0, [](int, int) { return 60.0; });
    chooser.setLimits(1080, 60, 0);
    EXPECT_EQ(chooser.width(), 720) << "the width the player left is where the choosing starts";
    play(chooser, 4.0, [](int w, int) { return w >= 720 ? 30.0 : 8.0; });
    EXPECT_LT(chooser.width(), 720);
}

TEST(TargetChooser, ALowerCeilingBringsTheTargetDownAtOnce) {
    TargetChooser chooser;
    chooser.setLimits(1080, 60, 0);
    play(chooser, 2.0, Machine{});
    ASSERT_EQ(chooser.width(), 1080);
    chooser.setLimits(540, 60, 0);  // the window was made smaller
    EXPECT_EQ(chooser.width(), 540);
}
