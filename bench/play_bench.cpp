// The headless frame of real play: the autoplayer taps through the pointer as a player would, the
// ball jumps, the tower turns and crumbles, runs end and start again. Only the frames of a run under
// way are timed (a start builds a tower, which the build benchmarks hold), and each repetition
// reports their median, 99th percentile and slowest, at 900 and at 9,000 layers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/bench_game.h"
#include "bench/spread.h"
#include "game/controller.h"
#include "launch/autoplayer.h"
#include "platform/core/world.h"

namespace {
using bench_game::kDt;
constexpr int kFrames = 3600;        // a minute of play per repetition
constexpr int kSettleFrames = 3;     // after a start: the frames on which the new tower registers
constexpr double kBudgetUs = 100.0;  // the 99th percentile a frame of play may take

// The main scene with a tall first level, and the autoplayer at its pointer.
struct PlayedGame : bench_game::Game {
    explicit PlayedGame(int layers) : Game(layers), bot(std::make_unique<Autoplayer>(*world)) {}
    std::unique_ptr<Autoplayer> bot;  // let go before the World
};

double percentile(std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const size_t i = std::min(sorted.size() - 1, size_t(q * double(sorted.size() - 1) + 0.5));
    return sorted[i];
}
}  // namespace

static void BM_PlayFrame(benchmark::State& state) {
    const int layers = int(state.range(0));
    std::vector<double> us;
    us.reserve(kFrames);
    int runs = 0;
    for (auto _ : state) {
        PlayedGame game(layers);
        int sinceStart = 0;
        us.clear();
        for (int f = 0; f < kFrames; ++f) {
            game.bot->act();
            const bool wasRunning = !game.g->暂停;
            const auto t0 = std::chrono::steady_clock::now();
            game.world->step(kDt);
            const auto t1 = std::chrono::steady_clock::now();
            const bool running = !game.g->暂停;
            if (running && !wasRunning) ++runs;
            sinceStart = running ? sinceStart + 1 : 0;
            if (wasRunning && running && sinceStart > kSettleFrames)
                us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        double sum = 0;
        for (double u : us) sum += u;
        state.SetIterationTime(us.empty() ? 0.0 : sum / double(us.size()) * 1e-6);  // the mean frame
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = percentile(us, 0.5);
    state.counters["p99_us"] = percentile(us, 0.99);
    state.counters["max_us"] = us.empty() ? 0 : us.back();
    state.counters["timed_frames"] = double(us.size());
    state.counters["runs_started"] = double(runs);
    if (percentile(us, 0.99) > kBudgetUs) state.SetLabel("over the 100 us p99 budget");
}
BENCHMARK(BM_PlayFrame)
    ->Arg(900)
    ->Arg(9000)
    ->Iterations(1)
    ->UseManualTime()
    ->Apply(withSpread)
    ->Unit(benchmark::kMicrosecond);
