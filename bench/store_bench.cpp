// The settings store's costs a player could feel: one write, a write that meets another process's
// lock (it must not stall the frame: a short wait, then memory), and opening the store beside a
// process that holds the file locked (start-up must stay under a second).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/store/sqlite/sqlite_store.h"

namespace fs = std::filesystem;

namespace {
fs::path freshDir(const char* name) {
    const auto dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Another connection that holds the file the way a second copy of the game saving would, or one
// that keeps it to itself (exclusive locking) so that not even a reader gets in.
sqlite3* holdLock(const fs::path& file, bool exclusive) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                             "UPDATE settings_int SET value = value;"
                           : "BEGIN IMMEDIATE;",
                 nullptr, nullptr, nullptr);
    return db;
}
}  // namespace

// Argument 0: as shipped (a refused write is tried again a quarter second later, in between writes
// go to memory only). Argument 1: every write tries the file, so each costs the full short wait:
// the most a frame can lose to a lock.
static void BM_StoreWriteBehindALock(benchmark::State& state) {
    const auto dir = freshDir("towerhop-bench-locked-write");
    Log log;
    SqliteStoreConfig config;
    if (state.range(0) == 1) config.retryAfterMs = 0;
    SqliteStore store(dir / "settings.db", log, config);
    store.setInt("当前金币", 1);
    sqlite3* lock = holdLock(dir / "settings.db", false);
    int i = 0;
    for (auto _ : state) store.setInt("当前金币", ++i);
    state.counters["kept"] = double(store.keptWrites());
    sqlite3_close(lock);
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreWriteBehindALock)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_StoreOpenBesideAnExclusiveLock(benchmark::State& state) {
    const auto dir = freshDir("towerhop-bench-locked-open");
    {
        Log log;
        SqliteStore seed(dir / "settings.db", log);
        seed.setInt("当前金币", 777);
    }
    sqlite3* lock = holdLock(dir / "settings.db", true);
    for (auto _ : state) {
        Log log;
        SqliteStore store(dir / "settings.db", log);
        benchmark::DoNotOptimize(store.getInt("当前金币"));
    }
    sqlite3_close(lock);
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreOpenBesideAnExclusiveLock)->Unit(benchmark::kMillisecond)->Iterations(5);
