// Budgets of the tower: building the default 900-layer tower, destroying it, the frame on which
// its plates register and hide, a steady frame with the 35-plate window at 900 and 9,000 layers,
// the memory the built tower holds, and how fast this machine reads that much memory.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/bench_game.h"
#include "bench/spread.h"
#include "game/controller.h"
#include "platform/core/world.h"
#include "tower/tower_build.h"

namespace {
using bench_game::kDt;

// Bytes the heap has handed out, the blocks it maps on their own (such as large slabs) included.
size_t heapInUse() {
    const auto m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Reads one word of every cache line of the memory, once.
void readEveryLine(const std::vector<uint64_t>& memory) {
    constexpr size_t kWordsPerLine = 64 / sizeof(uint64_t);
    uint64_t sum = 0;
    for (size_t i = 0; i < memory.size(); i += kWordsPerLine) sum += memory[i];
    benchmark::DoNotOptimize(sum);
}

// The per-layer cost of each iteration, as a counter.
benchmark::Counter perLayer(const benchmark::State& state, int layers) {
    return benchmark::Counter(double(state.iterations()) * layers,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The main scene with a tall first level, and a run started on it.
struct Game : bench_game::Game {
    using bench_game::Game::Game;
    // A run as the play control starts it: built, registered, unpaused.
    void play() {
        g->开始关卡();
        g->继续游戏();
        for (int i = 0; i < 10; ++i) world->step(kDt);
    }
};
}  // namespace

// Building and destroying must stay linear in the tower's size: the per-layer cost at 9,000 layers
// within 1.5x of the cost at 900.
static void BM_BuildTower(benchmark::State& state) {
    const int layers = int(state.range(0));
    Game game(layers);
    for (auto _ : state) {
        game.g->开始关卡();
        state.PauseTiming();
        game.world->step(kDt);
        tower_build::拆除旧塔(*game.g);
        game.world->step(kDt);
        state.ResumeTiming();
    }
    state.counters["per_layer"] = perLayer(state, layers);
}
BENCHMARK(BM_BuildTower)->Arg(900)->Arg(9000)->Apply(withSpread)->Unit(benchmark::kMillisecond);

// The second argument 1 tears the tower down from a cold cache, as a level change after a run of
// play meets it; 0 right after the build, when a small tower still sits in the cache.
static void BM_DestroyTower(benchmark::State& state) {
    const int layers = int(state.range(0));
    const bool cold = state.range(1) != 0;
    Game game(layers);
    std::vector<uint64_t> other(cold ? (96u << 20) / sizeof(uint64_t) : 0, 1);  // thrice the L3 here
    for (auto _ : state) {
        state.PauseTiming();
        game.g->开始关卡();
        game.world->step(kDt);
        readEveryLine(other);
        state.ResumeTiming();
        tower_build::拆除旧塔(*game.g);
        game.world->step(kDt);  // the frame whose end frees the destroyed objects' storage
    }
    state.counters["per_layer"] = perLayer(state, layers);
}
BENCHMARK(BM_DestroyTower)
    ->ArgsProduct({{900, 9000}, {0, 1}})
    ->ArgNames({"layers", "cold"})
    ->Apply(withSpread)
    ->Unit(benchmark::kMillisecond);

// What the machine itself gives: one read of every cache line of as much heap as the built tower
// holds, just after building it. A teardown visits every object of the tower, so the per-layer
// ratio between the two sizes here is the floor under the destroy's own ratio above.
static void BM_StreamTowerSizedMemory(benchmark::State& state) {
    const int layers = int(state.range(0));
    size_t bytes = 0;
    {
        Game game(layers);
        const size_t before = heapInUse();
        game.play();
        bytes = heapInUse() - before;
    }
    std::vector<uint64_t> memory(bytes / sizeof(uint64_t), 1);
    for (auto _ : state) readEveryLine(memory);
    state.counters["MB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["per_layer"] = perLayer(state, layers);
}
BENCHMARK(BM_StreamTowerSizedMemory)->Arg(900)->Arg(9000)->Apply(withSpread)->Unit(benchmark::kMillisecond);

// The frame after the build: 903 plates register and hide, the crumble window shows 35.
static void BM_RegistrationFrame(benchmark::State& state) {
    Game game(900);
    for (auto _ : state) {
        state.PauseTiming();
        tower_build::拆除旧塔(*game.g);
        game.world->step(kDt);
        game.g->开始关卡();
        state.ResumeTiming();
        game.world->step(kDt);
    }
}
BENCHMARK(BM_RegistrationFrame)->Unit(benchmark::kMillisecond);

// A running frame: the cost must follow the visible window, not the tower's height.
static void BM_SteadyFrame(benchmark::State& state) {
    Game game(int(state.range(0)));
    game.play();
    for (auto _ : state) game.world->step(kDt);
}
BENCHMARK(BM_SteadyFrame)->Arg(900)->Arg(9000)->Unit(benchmark::kMicrosecond);

// Heap held by the built default tower, registration frame included.
static void BM_TowerMemory(benchmark::State& state) {
    for (auto _ : state) {
        Game game(900);
        const size_t before = heapInUse();
        game.play();
        const size_t after = heapInUse();
        state.counters["MB"] = double(after - before) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_TowerMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
