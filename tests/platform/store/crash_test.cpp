// Killing the game at any moment loses nothing it committed and never leaves half a purchase: a
// child process buys skin after skin (coins, ownership and beginner flag in one batch, then the
// record on its own, as the game writes them) and is killed with SIGKILL at random moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/store/sqlite/sqlite_store.h"

namespace fs = std::filesystem;

namespace {
constexpr int kStartCoins = 1000000, kPrice = 5;

std::string item(int n) {
    return "商品状态" + std::to_string(n);
}

// The child: opens the file as a launch does and buys the next skin, over and over. After every
// commit it tells the parent how many skins are bought, so the parent knows what was committed.
[[noreturn]] void buyForever(const fs::path& file, int report) {
    Log log;
    SqliteStore s(file, log);
    for (int owned = s.getInt("已购数量");; ++owned) {
        const int next = owned + 1;
        s.commit(SettingsBatch()
                     .setInt("新手", 2)
                     .setInt("当前金币", kStartCoins - kPrice * next)
                     .setInt(item(next), 1)
                     .setInt("已购数量", next));
        s.setInt("最高得分", next);
        if (s.keptWrites() == 0 && write(report, &next, sizeof next) != sizeof next) _exit(3);
    }
}

struct Found {
    bool intact = false;  // the integrity check passed
    int owned = 0;        // skins bought, by the count the batch stores
    int coins = 0;
    int record = 0;
    bool ownedArePrefix = true;  // exactly skins 1..owned are owned
};

int readInt(sqlite3* db, const std::string& key) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM settings_int WHERE key = ?1;", -1, &q, nullptr);
    sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    const int v = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : 0;
    sqlite3_finalize(q);
    return v;
}

// What a fresh launch finds, read straight from the file.
Found inspect(const fs::path& file) {
    Found f;
    sqlite3* db = nullptr;
    if (!fs::exists(file)) return {true};  // killed before the file was made
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
        f.intact = std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) == "ok";
    sqlite3_finalize(q);
    f.owned = readInt(db, "已购数量");
    f.coins = readInt(db, "当前金币");
    f.record = readInt(db, "最高得分");
    // A kill during the very first launch can leave the file without its tables: nothing owned.
    sqlite3_stmt* items = nullptr;
    const bool tables =
        sqlite3_prepare_v2(db, "SELECT count(*) FROM settings_int WHERE key LIKE '商品状态%' AND value = 1;",
                           -1, &items, nullptr) == SQLITE_OK;
    const int ownedRows = !tables ? 0 : sqlite3_step(items) == SQLITE_ROW ? sqlite3_column_int(items, 0) : -1;
    sqlite3_finalize(items);
    f.ownedArePrefix = ownedRows == f.owned && (f.owned == 0 || readInt(db, item(f.owned)) == 1);
    sqlite3_close(db);
    return f;
}

// Everything the child reported as committed before it died.
int lastReported(int report, int previous) {
    int n = 0, last = previous;
    while (read(report, &n, sizeof n) == sizeof n) last = n;
    return last;
}
}  // namespace

TEST(StoreCrash, ThirtyKillsLoseNothingCommittedAndLeaveNoHalfPurchase) {
    const fs::path dir = fs::temp_directory_path() / ("towerhop-crash-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "settings.db";
    std::mt19937 rng(20261224);
    Found before;
    int committed = 0;
    for (int kill = 0; kill < 30; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            buyForever(file, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // Some kills land while the child opens the file, most in the middle of its writes.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<>(0, 30000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the child ended by itself";
        committed = lastReported(pipeEnds[0], committed);
        close(pipeEnds[0]);

        const Found now = inspect(file);
        SCOPED_TRACE("kill " + std::to_string(kill));
        EXPECT_TRUE(now.intact);
        EXPECT_GE(now.owned, committed) << "a committed purchase was lost";
        EXPECT_GE(now.owned, before.owned) << "progress went backwards";
        EXPECT_GE(now.record, before.record) << "the record went backwards";
        EXPECT_EQ(now.coins, now.owned == 0 ? 0 : kStartCoins - kPrice * now.owned)
            << "coins and skins disagree: half a purchase";
        EXPECT_TRUE(now.ownedArePrefix) << "a skin is owned without its purchase";
        before = now;
    }
    EXPECT_GT(before.owned, 30) << "the kills came too early to test the writes";
    fs::remove_all(dir);
}
