// The windowed frame under real play: the game in its window, the autoplayer jumping the ball
// through the tower as it turns, 1,200 frames of play timed (the menu, the failure panel and the
// frames on which a new tower registers left out, as in the headless play frame). Reports the median
// and the 99th percentile of the wall time per frame (step, 3D pass, UI, swap). Needs a display
// (make bench starts a virtual one when it can); without one each case is skipped.
//
// Each round of a case first times the floor at the same window size: a window on the same
// rasteriser threads that only clears, draws one textured quad and swaps. The game's figures
// divided by the floor's (x_floor_median, x_floor_p99) still mean something on a machine that other
// work slows down, since both are slowed alike within the round. thread_median_ms is the game
// thread's processor time per frame (events, step with the autoplayer, 3D and UI submission, swap):
// the part of the frame that is not the rasteriser's threads.
//
// The budgets are for Mesa's software rasteriser on two cores:
//   LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe taskset -c 0,1 ...
// (the window gives the rasteriser one thread more than the cores it may use, three here, unless
// LP_NUM_THREADS says otherwise).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "game/controller.h"
#include "launch/autoplayer.h"
#include "launch/game_world.h"
#include "launch/options.h"
#include "platform/app/window_app.h"
#include "platform/core/world.h"

namespace {
constexpr int kSettle = 120;          // frames before timing: the scene loads, the autoplayer starts a run
constexpr int kSettleAfterStart = 3;  // after each start: the frames on which the new tower registers
constexpr int kTimed = 1200;          // frames of play timed

constexpr double kFloorAtLeastMs = 0.05;  // a clear, a quad and a swap take longer than this at any size
constexpr int kFloorSettle = 30;          // floor frames before timing: the window maps, the texture uploads

struct Case {
    int windowWidth, windowHeight;
    int targetWidth;  // the 3D target's width; 0: as a player gets it, chosen by the frames' cost
    int layers;       // the tower's height
    int samples;      // anti-aliasing
    bool shadows;
    bool fragments =
        false;  // count the 3D and UI passes' fragment shader runs (frame times are then not the game's)
    bool shadowCost = false;  // each round also plays without the shadow, for the shadow's share
};

bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

// The floor's frame times at the case's window size; empty when the window did not open.
std::vector<double> floorFrames(const Case& c) {
    std::vector<double> ms;
    WindowConfig config;
    config.width = c.windowWidth;
    config.height = c.windowHeight;
    config.maxFrames = kFloorSettle + kTimed;
    config.onReport = [&](const FrameReport& r) {
        if (r.frame >= kFloorSettle) ms.push_back(r.milliseconds);
    };
    std::string err;
    if (runWindowFloor(config, err) != WindowResult::Closed) ms.clear();
    return ms;
}

// One round of play in the window: the timed frames and what they drew.
struct Round {
    std::vector<double> ms;          // the timed frames' times
    std::vector<double> threadMs;    // the game thread's processor time in each of them
    int drawn = 0, target = 0;       // draws summed over them, the last frame's target width
    double fragmentsPerPixel = 0;    // summed over them
    double uiFragmentsPerPixel = 0;  // the UI pass's, summed likewise
    std::string error;               // set when the window did not run
};

Round playRound(const Case& c, bool shadows) {
    Round round;
    Options o;
    o.memoryStore = true;
    o.width = c.windowWidth;
    o.height = c.windowHeight;
    auto world = makeGameWorld(o);
    Autoplayer player(*world);
    int sinceStart = 0;
    bool wasRunning = false, timing = false;
    WindowConfig config;
    config.width = c.windowWidth;
    config.height = c.windowHeight;
    // Room for the menu and the failure panels between runs, which are not timed.
    config.maxFrames = kSettle + 3 * kTimed;
    config.finished = [&](World&) { return int(round.ms.size()) >= kTimed; };
    config.pacing = WindowConfig::Pacing::Never;
    config.samples = c.samples;
    config.shadows = shadows;
    config.countFragments = c.fragments;
    config.printTimes = false;
    if (c.targetWidth > 0) {
        // The case names the target's width, wider than the window too, as a player's choice.
        config.targetWiderThanWindow = true;
        config.chosenTargetWidth = [&c](World&) { return c.targetWidth; };
    }
    config.onFrame = [&](World& w, int frame) {
        if (frame == 0)
            if (auto* g = 主逻辑::m_唯一实例.get()) bench_game::setTower(*g, w, c.layers);
        if (c.targetWidth > 0)
            w.screen().setResolution(c.targetWidth, c.targetWidth * c.windowHeight / c.windowWidth, false);
        player.act();
        // A frame's time is taken at the start of the next one: both must be frames of play.
        const auto* g = 主逻辑::m_唯一实例.get();
        const bool running = g && !g->暂停;
        sinceStart = running ? sinceStart + 1 : 0;
        timing = frame > kSettle && wasRunning && running && sinceStart > kSettleAfterStart;
        wasRunning = running;
    };
    config.onReport = [&](const FrameReport& r) {
        if (!timing || int(round.ms.size()) >= kTimed) return;
        round.ms.push_back(r.milliseconds);
        round.threadMs.push_back(r.threadMilliseconds);
        round.drawn += r.render.drawn;
        round.target = r.targetWidth;
        const double pixels = double(r.targetWidth) * double(r.targetHeight);
        round.fragmentsPerPixel += double(r.render.fragments) / pixels;
        round.uiFragmentsPerPixel += double(r.uiFragments) / pixels;
    };
    std::string err;
    if (runWindowed(*world, config, err) != WindowResult::Closed || round.ms.empty())
        round.error = "the window did not run: " + err;
    world.reset();
    主逻辑::m_唯一实例.reset();
    return round;
}

void runCase(benchmark::State& state, const Case& c) {
    if (!haveDisplay()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    for (auto _ : state) {
        std::vector<double> floor = floorFrames(c);
        // A floor window whose frames took microseconds drew nothing (seen once on a loaded
        // machine): its round is measured against a floor run again.
        for (int again = 0; again < 2 && !floor.empty() && percentile(floor, 0.5) < kFloorAtLeastMs; ++again)
            floor = floorFrames(c);
        if (floor.empty() || percentile(floor, 0.5) < kFloorAtLeastMs) {
            state.SkipWithError("the floor's window did not run");
            return;
        }
        const Round r = playRound(c, c.shadows);
        if (!r.error.empty()) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        const std::vector<double>& ms = r.ms;
        state.SetIterationTime(percentile(ms, 0.5) / 1000.0);
        state.counters["median_ms"] = percentile(ms, 0.5);
        state.counters["p99_ms"] = percentile(ms, 0.99);
        state.counters["max_ms"] = percentile(ms, 1.0);
        state.counters["draws"] = double(r.drawn) / double(ms.size());
        // The game thread's own work, which the rasteriser's threads wait on or run beside.
        state.counters["thread_median_ms"] = percentile(r.threadMs, 0.5);
        state.counters["target_w"] = r.target;
        if (c.fragments) {
            state.counters["fragments_per_px"] = r.fragmentsPerPixel / double(ms.size());
            state.counters["ui_fragments_per_px"] = r.uiFragmentsPerPixel / double(ms.size());
        }
        state.counters["floor_median_ms"] = percentile(floor, 0.5);
        state.counters["floor_p99_ms"] = percentile(floor, 0.99);
        state.counters["x_floor_median"] = percentile(ms, 0.5) / percentile(floor, 0.5);
        state.counters["x_floor_p99"] = percentile(ms, 0.99) / percentile(floor, 0.99);
        if (c.shadowCost) {
            // The same play without the contact shadow, right after: what the shadow adds to the
            // median frame, in percent, from two runs on the same load.
            const Round plain = playRound(c, false);
            if (!plain.error.empty()) {
                state.SkipWithError(plain.error.c_str());
                return;
            }
            const double with = percentile(ms, 0.5), without = percentile(plain.ms, 0.5);
            state.counters["shadow_pct"] = 100.0 * (with - without) / with;
            state.counters["no_shadow_median_ms"] = without;
        }
    }
}

void registerCases() {
    struct Named {
        const char* name;
        Case c;
    };
    const Named cases[] = {
        {"Window/540x960/player", {540, 960, 0, 900, 0, true}},
        {"Window/1080x1920/player", {1080, 1920, 0, 900, 0, true}},
        {"Window/1080x1920/target1080", {1080, 1920, 1080, 900, 0, true}},
        {"Window/540x960/target540", {540, 960, 540, 900, 0, true}},
        {"Window/540x960/target540/noShadow", {540, 960, 540, 900, 0, false}},
        {"Window/540x960/target540/shadowCost", {540, 960, 540, 900, 0, true, false, true}},
        {"Window/540x960/target540/msaa4", {540, 960, 540, 900, 4, true}},
        {"Window/540x960/target540/msaa4_noShadow", {540, 960, 540, 900, 4, false}},
        {"Window/540x960/target480", {540, 960, 480, 900, 0, true}},
        {"Window/540x960/target720", {540, 960, 720, 900, 0, true}},
        {"Window/540x960/target1080", {540, 960, 1080, 900, 0, true}},
        {"Window/1080x1920/target720", {1080, 1920, 720, 900, 0, true}},
        {"Window/540x960/target540/layers9000", {540, 960, 540, 9000, 0, true}},
        {"Window/540x960/target540/fragments", {540, 960, 540, 900, 0, true, true}},
        {"Window/1080x1920/target720/fragments", {1080, 1920, 720, 900, 0, true, true}},
        {"Window/1080x1920/target1080/fragments", {1080, 1920, 1080, 900, 0, true, true}},
    };
    for (const Named& n : cases) {
        const Case c = n.c;
        // Six rounds of a floor and a game run, 1,200 frames each: enough for a min, median and max
        // that a loaded machine does not decide; a case takes a few minutes under llvmpipe.
        benchmark::RegisterBenchmark(n.name, [c](benchmark::State& s) { runCase(s, c); })
            ->Iterations(1)
            ->Repetitions(6)
            ->ComputeStatistics(
                "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
            ->ComputeStatistics(
                "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

const bool kRegistered = (registerCases(), true);
}  // namespace
