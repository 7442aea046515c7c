// Launch to the first interactive frame, headless: the World, its store, the main scene built and
// woken, and the first frame run (the game then waits paused on its menu).
#include <benchmark/benchmark.h>

#include "game/controller.h"
#include "launch/game_world.h"
#include "launch/session.h"
#include "launch/options.h"
#include "platform/core/world.h"

static void BM_LaunchToFirstFrameHeadless(benchmark::State& state) {
    Options o;
    o.memoryStore = true;
    for (auto _ : state) {
        auto w = makeGameWorld(o);
        w->loadScene("main");
        w->step(1.0f / 60.0f);
        benchmark::DoNotOptimize(主逻辑::m_唯一实例.get());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchToFirstFrameHeadless)->Unit(benchmark::kMillisecond);

// The first level start after launch: the whole default tower is built and woken.
static void BM_LaunchAndStartRun(benchmark::State& state) {
    Options o;
    o.memoryStore = true;
    for (auto _ : state) {
        auto w = makeGameWorld(o);
        w->loadScene("main");
        w->step(1.0f / 60.0f);
        主逻辑::m_唯一实例->重新游戏();
        w->step(1.0f / 60.0f);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchAndStartRun)->Unit(benchmark::kMillisecond);
