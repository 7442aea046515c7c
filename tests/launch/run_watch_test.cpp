// The headless autoplay's stop for runs the game has not ended, walked frame by frame through game
// time: a bot that climbs no new layer below the crumbling is reported stalled after 90 s; a run that
// goes on climbing, or has left the safe layers (crumbling will end it), meets only the 600 s cap.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "launch/run_watch.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Stopped {
    RunStop why;
    float at;  // seconds into the run
};

// Plays a run of at most 700 s that starts at game time 100: the score rises by one at each of the
// climbs (seconds into the run), and the safety flag clears at safeUntil.
std::optional<Stopped> walk(const std::vector<float>& climbs, float safeUntil) {
    constexpr float kStart = 100.0f;
    RunWatch watch(kStart);
    for (int f = 0; float(f) * kFrame < 700.0f; ++f) {
        const float t = float(f) * kFrame;
        int best = 0;
        for (float c : climbs) best += c <= t;
        const RunStop why = watch.see(kStart + t, best, t < safeUntil);
        if (why != RunStop::none) return Stopped{why, t};
    }
    return std::nullopt;
}
}  // namespace

TEST(RunWatch, AStalledRunIsReportedAfterNinetySecondsWithoutANewLayer) {
    struct Case {
        const char* run;
        std::vector<float> climbs;
        float safeUntil;
        RunStop why;
        float at;  // seconds into the run the stop comes
    };
    const std::vector<Case> cases{
        {"never climbs", {}, 1e9f, RunStop::stalled, 90},
        {"climbs twice, then waits", {10, 50}, 1e9f, RunStop::stalled, 140},
        {"climbs a layer a minute below the crumbling",
         {60, 120, 180, 240, 300, 360, 420, 480, 540},
         1e9f,
         RunStop::capped,
         600},
        {"stops climbing past the safe layers", {10, 20}, 30, RunStop::capped, 600},
        {"stops climbing, then the safe layers end", {}, 60, RunStop::capped, 600},
    };
    for (const Case& c : cases) {
        const auto stopped = walk(c.climbs, c.safeUntil);
        ASSERT_TRUE(stopped) << c.run;
        EXPECT_EQ(stopped->why, c.why) << c.run;
        EXPECT_NEAR(stopped->at, c.at, 2 * kFrame) << c.run;
    }
}
