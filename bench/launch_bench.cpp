// A first launch in a fresh process, headless and in the window: the executable starts with no
// settings file and no cache of an earlier launch, builds the World and the main scene, runs the
// first interactive frame (the menu), prints its summary and exits. The time from spawning it to its
// exit bounds the time to the first interactive frame from above.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/spread.h"
#include "game/controller.h"
#include "launch/game_world.h"
#include "launch/options.h"
#include "platform/core/world.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

// The game's executable, built beside this benchmark.
fs::path gameExecutable() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "towerhop";
}

// Runs the game once with these arguments, its output discarded; the exit code, or -1.
int runOnce(const fs::path& exe, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string name = exe.string();
    argv.push_back(name.data());
    std::vector<std::string> copies = args;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, name.c_str(), &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Launches the game with these flags and a settings folder never seen before, once per iteration,
// timing each from the spawn to the exit.
void timeFirstLaunches(benchmark::State& state, std::vector<std::string> flags) {
    const fs::path exe = gameExecutable();
    if (!fs::exists(exe)) {
        state.SkipWithError("the game executable is not built beside the benchmark");
        return;
    }
    const fs::path root = fs::temp_directory_path() / ("towerhop-bench-launch-" + std::to_string(getpid()));
    int launch = 0;
    flags.insert(flags.end(), {"--frames", "1", "--data-dir", ""});
    for (auto _ : state) {
        state.PauseTiming();
        flags.back() = (root / std::to_string(++launch)).string();  // never seen: a first launch
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const int code = runOnce(exe, flags);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (code != 0) {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
    }
    fs::remove_all(root);
}
}  // namespace

static void BM_FirstLaunchToFirstFrameHeadless(benchmark::State& state) {
    timeFirstLaunches(state, {"--headless"});
}
BENCHMARK(BM_FirstLaunchToFirstFrameHeadless)
    ->UseManualTime()
    ->Iterations(20)
    ->Apply(withSpread)
    ->Unit(benchmark::kMillisecond);

// The same in the window: the display connection, the GL context, the shaders compiled by the driver
// and the font atlas, up to the first frame shown. Needs a display (make bench starts a virtual one).
static void BM_FirstLaunchToFirstFrameWindowed(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    timeFirstLaunches(state, {"--size", "540x960"});
}
BENCHMARK(BM_FirstLaunchToFirstFrameWindowed)
    ->UseManualTime()
    ->Iterations(10)
    ->Apply(withSpread)
    ->Unit(benchmark::kMillisecond);

// The first level start after launch, in this process: the whole default tower is built and woken.
// Meshes and sounds made by earlier iterations are reused, so this is a warm start, not a first one.
static void BM_WarmLaunchAndStartRun(benchmark::State& state) {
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
BENCHMARK(BM_WarmLaunchAndStartRun)->Unit(benchmark::kMillisecond);
