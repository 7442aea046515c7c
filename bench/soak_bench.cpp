// The soak: a thousand runs in one headless launch, played by the autoplayer through the menus.
// Whatever a run leaves behind (objects, memory) adds up here; the resident memory must level off:
// at run 1000 it lies within 1 % of run 500 (the first runs warm pools and caches and fill the
// capped lists). Live objects swing by a third between runs with where the last one ended, so their
// most over 50 runs is held to 5 %. It takes a long while, so it runs alone:
// towerhop_bench --benchmark_filter=Soak; a broken budget makes the run exit non-zero.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/budget.h"
#include "game/controller.h"
#include "launch/process_memory.h"
#include "launch/autoplayer.h"
#include "launch/game_world.h"
#include "launch/options.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/analytics_outbox.h"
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

double growthPercent(double from, double to) {
    return from > 0 ? (to - from) / from * 100.0 : 0.0;
}

constexpr int kRuns = 1000;               // runs in the launch
constexpr int kSettledRun = 500;          // by this run pools, caches and capped lists are full
constexpr double kAllowedPct = 1;         // resident memory's growth from kSettledRun to kRuns
constexpr double kAllowedObjectsPct = 5;  // the same for live objects, whose count swings between runs
constexpr int kWindow = 50;  // live objects are compared as the most of the runs before each mark

// One line of the soak's progress: what a growing list would show first.
void report(World& w, int run) {
    const auto* outbox = w.service<AnalyticsOutbox>();
    std::fprintf(
        stderr, "soak: run %d, %zu live objects, %.2f MB resident, %zu outbox records, %zu log lines\n", run,
        w.objectCount(), residentMegabytes(), outbox ? outbox->records().size() : 0, w.log().lines().size());
}
}  // namespace

static void BM_Soak1000Runs(benchmark::State& state) {
    for (auto _ : state) {
        Options o;
        o.memoryStore = true;
        o.seed = 3;
        auto w = makeGameWorld(o);
        w->loadScene("main");
        w->step(kFrameTime);
        Autoplayer bot(*w);
        // Between two runs the count depends on where the last one ended (a won level builds the next
        // tower), so each mark takes the most seen over the runs before it.
        double objectsSettled = 0, rssSettled = 0, objects = 0;
        for (int run = 1; run <= kRuns; ++run) {
            if (!playOneRun(*w, bot)) {
                budget::broken(state, "the autoplayer was stuck on a paused screen");
                break;
            }
            if (run % 50 == 0) report(*w, run);
            if (run > kSettledRun - kWindow && run <= kSettledRun)
                objectsSettled = std::max(objectsSettled, double(w->objectCount()));
            if (run > kRuns - kWindow) objects = std::max(objects, double(w->objectCount()));
            if (run == kSettledRun) rssSettled = residentMegabytes();
        }
        const double rss = residentMegabytes();
        state.counters["objects_run500"] = objectsSettled;
        state.counters["objects_run1000"] = objects;
        state.counters["rss_MB_run500"] = rssSettled;
        state.counters["rss_MB_run1000"] = rss;
        state.counters["objects_growth_pct"] = growthPercent(objectsSettled, objects);
        state.counters["rss_growth_pct"] = growthPercent(rssSettled, rss);
        std::fprintf(
            stderr,
            "soak: runs %d to %d: resident %.2f to %.2f MB (%+.2f %%), live objects (most of %d runs) "
            "%.0f to %.0f (%+.2f %%)\n",
            kSettledRun, kRuns, rssSettled, rss, growthPercent(rssSettled, rss), kWindow, objectsSettled,
            objects, growthPercent(objectsSettled, objects));
        if (growthPercent(rssSettled, rss) > kAllowedPct)
            budget::broken(state, "resident memory grew more than 1 % over the last 500 runs");
        else if (growthPercent(objectsSettled, objects) > kAllowedObjectsPct)
            budget::broken(state, "live objects grew more than 5 % over the last 500 runs");
        w.reset();
        主逻辑::m_唯一实例.reset();
    }
}
BENCHMARK(BM_Soak1000Runs)->Iterations(1)->Unit(benchmark::kSecond);
