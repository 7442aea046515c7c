// Budgets of the engine core: a settings write, cloning and destroying hierarchies, and a frame
// with many waiting routines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/store/sqlite/sqlite_store.h"

namespace {
// A plate-like hierarchy: a root with 12 segment children, each carrying a data component.
class Segment : public Component {
public:
    int index = 0;
    Ref<SceneObject> plate;
};

// One root and 12 children make 13 objects, so a batch of 1000 clones creates 13,000.
SceneObject& makePlateTemplate(World& w) {
    SceneObject& root = w.createObject("plate");
    for (int i = 0; i < 12; ++i) {
        SceneObject& s = w.createObject("segment", &root);
        auto& c = s.addComponent<Segment>();
        c.index = i;
        // Gives the template a reference within its own hierarchy, besides plain data.
        c.plate = &root;
    }
    return root;
}

class Waiter : public Component {
public:
    Routine wait() {
        // At 0.016 s a step this wait lasts about 62,500 steps; a frame before that resumes no
        // routine.
        for (;;) co_await seconds(1000.0f);
    }
};
}  // namespace

static void BM_SettingsWrite(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "towerhop-bench-store";
    // Clears what an interrupted run may have left, so the store opens on an empty folder.
    std::filesystem::remove_all(dir);
    Log log;
    SqliteStore store(dir / "settings.db", log);
    int i = 0;
    // The value changes on each write, so none repeats the stored one, while the single key keeps
    // the data from growing.
    for (auto _ : state) store.setInt("最高得分", ++i);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond);

static void BM_Clone1000Hierarchies(benchmark::State& state) {
    World w;
    SceneObject& templ = makePlateTemplate(w);
    SceneObject& parent = w.createObject("tower");
    std::vector<SceneObject*> clones;
    // Reserved once, outside the timing; clear() keeps the capacity, so the vector does not
    // reallocate while clones are measured.
    clones.reserve(1000);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) clones.push_back(&w.clone(templ, &parent));
        // Teardown, including the step that follows the destroy calls, stays out of the measured
        // time and empties the parent, so each batch starts from the same world.
        state.PauseTiming();
        for (auto* c : clones) w.destroy(*c);
        clones.clear();
        w.step(0.016f);
        state.ResumeTiming();
    }
    state.SetLabel("13 objects each");
}
BENCHMARK(BM_Clone1000Hierarchies)->Unit(benchmark::kMillisecond);

static void BM_Destroy1000Hierarchies(benchmark::State& state) {
    World w;
    SceneObject& templ = makePlateTemplate(w);
    SceneObject& parent = w.createObject("tower");
    std::vector<SceneObject*> clones;
    clones.reserve(1000);
    for (auto _ : state) {
        // The mirror of the clone benchmark: building the batch is untimed, and destruction is
        // timed together with the step that completes it.
        state.PauseTiming();
        for (int i = 0; i < 1000; ++i) clones.push_back(&w.clone(templ, &parent));
        state.ResumeTiming();
        for (auto* c : clones) w.destroy(*c);
        clones.clear();
        w.step(0.016f);  // frees the destroyed objects' storage
    }
}
BENCHMARK(BM_Destroy1000Hierarchies)->Unit(benchmark::kMillisecond);

static void BM_FrameWith10000WaitingRoutines(benchmark::State& state) {
    World w;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < 100; ++i) waiters.push_back(&w.createObject("w").addComponent<Waiter>());
    // The remainder spreads the routines evenly, 100 to each of the 100 components; routine 250,
    // for example, runs on waiter 50.
    for (int i = 0; i < 10000; ++i) waiters[size_t(i % 100)]->startRoutine(waiters[size_t(i % 100)]->wait());
    for (auto _ : state) w.step(0.016f);
    // Reports the count after the last frame, which shows whether the routines were still waiting
    // throughout the measurement.
    state.counters["routines"] = double(w.routines().count());
}
BENCHMARK(BM_FrameWith10000WaitingRoutines)->Unit(benchmark::kMicrosecond);
