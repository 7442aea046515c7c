// The soak: two hundred runs in one headless launch, played by the autoplayer through the menus.
// Whatever a run leaves behind (objects, memory) adds up here; the live objects and the resident
// memory at run 200 must lie within 5 % of run 20 (the first runs warm pools and caches). It takes
// minutes, so it runs alone: towerhop_bench --benchmark_filter=Soak.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "game/controller.h"
#include "launch/process_memory.h"
#include "launch/autoplayer.h"
#include "launch/game_world.h"
#include "launch/options.h"
#include "platform/core/world.h"
#include "ui/tab_manager.h"

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kRunCapSeconds = 600.0f;  // game seconds; a run that lasts longer is ended

constexpr float kStuckSeconds = 60.0f;  // game seconds on a paused screen the autoplayer cannot leave

// One run from the paused menu to the next failure, acting only as the autoplayer does; false when
// the autoplayer found no way off a paused screen.
bool playOneRun(World& w, Autoplayer& bot) {
    主逻辑& g = *主逻辑::m_唯一实例;
    while (g.暂停) {
        if (bot.pausedFor() > kStuckSeconds) return false;
        bot.act();
        w.step(kFrameTime);
    }
    const float start = w.time().time();
    while (!g.暂停 && w.time().time() - start < kRunCapSeconds) {
        bot.act();
        w.step(kFrameTime);
    }
    if (!g.暂停) {  // ended by the harness, as the pause panel's menu control would
        g.暂停游戏();
        g.m_控制面板切换管理->显隐(true);
    }
    return true;
}

double growthPercent(double at20, double at200) {
    return at20 > 0 ? (at200 - at20) / at20 * 100.0 : 0.0;
}
}  // namespace

static void BM_Soak200Runs(benchmark::State& state) {
    for (auto _ : state) {
        Options o;
        o.memoryStore = true;
        o.seed = 3;
        auto w = makeGameWorld(o);
        w->loadScene("main");
        w->step(kFrameTime);
        Autoplayer bot(*w);
        double objects20 = 0, rss20 = 0;
        for (int run = 1; run <= 200; ++run) {
            if (!playOneRun(*w, bot)) {
                state.SkipWithError("the autoplayer was stuck on a paused screen");
                break;
            }
            if (run % 20 == 0)
                std::fprintf(stderr, "soak: run %d, %zu live objects, %.1f MB resident\n", run,
                             w->objectCount(), residentMegabytes());
            if (run == 20) {
                objects20 = double(w->objectCount());
                rss20 = residentMegabytes();
            }
        }
        const double objects200 = double(w->objectCount()), rss200 = residentMegabytes();
        state.counters["objects_run20"] = objects20;
        state.counters["objects_run200"] = objects200;
        state.counters["rss_MB_run20"] = rss20;
        state.counters["rss_MB_run200"] = rss200;
        state.counters["objects_growth_pct"] = growthPercent(objects20, objects200);
        state.counters["rss_growth_pct"] = growthPercent(rss20, rss200);
        if (growthPercent(objects20, objects200) > 5.0 || growthPercent(rss20, rss200) > 5.0)
            state.SkipWithError("live objects or resident memory grew more than 5 % from run 20 to run 200");
        w.reset();
        主逻辑::m_唯一实例.reset();
    }
}
BENCHMARK(BM_Soak200Runs)->Iterations(1)->Unit(benchmark::kSecond);
