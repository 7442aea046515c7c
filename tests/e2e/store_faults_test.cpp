// Launching the real game on a settings file that something is wrong with: each row is one way a
// player's disk or another process can get in the way. The game must start, show what could be
// read, keep the file (or move a damaged one aside intact), and say the real cause in its log.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <stb/stb_image.h>  // the implementation is compiled with the window test
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <set>

#include "launch/analytics_setup.h"
#include "content/scene_parts.h"
#include "game/controller.h"
#include "game/keys.h"
#include "game/save_notice.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/analytics_outbox.h"
#include "platform/services/sqlite/sqlite_outbox.h"
#include "localisation/language_choice.h"
#include "localisation/localisation_control.h"
#include "platform/services/asset_folder.h"
#include "platform/services/local_clock.h"
#include "platform/store/sqlite/sqlite_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "ui/timed_notice.h"
#include "rewards/daily_reward.h"
#include "support/fault_vfs.h"

namespace fs = std::filesystem;
using fault_vfs::Fault;

namespace {
constexpr int kCoins = 777, kRecord = 33;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A player's file: coins, record, one skin bought, and a few events in the outbox.
int seedProgress(const fs::path& file, int events = 3) {
    Log log;
    SqliteStore s(file, log);
    SettingsBatch b;
    b.setInt(存档键::首次运行, 100)
        .setInt(存档键::当前金币, kCoins)
        .setInt(存档键::最高得分, kRecord)
        .setInt(存档键::商品状态(0), 1)
        .setInt(存档键::商品状态(3), 1)
        .setInt(存档键::新手, 2)
        .setString(存档键::上次周期领奖时间, "2026-12-20 08:00:00");
    s.commit(b);
    SqliteOutbox outbox(s.database(), log);
    for (int i = 0; i < events; ++i)
        outbox.append({"attribution", "游戏失败", {{"本次得分", std::to_string(i)}}, "2026-12-20 08:00:00"});
    return int(b.writes().size());
}

// Another connection holding the file: a plain reader, or an exclusive writer.
std::shared_ptr<sqlite3> holdLock(const fs::path& file, bool exclusive) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::shared_ptr<sqlite3> held(db, [](sqlite3* d) { sqlite3_close(d); });
    const char* sql = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                  "UPDATE settings_int SET value = value WHERE key = '当前金币';"
                                : "BEGIN; SELECT count(*) FROM settings_int;";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    return held;
}

// Runs the current test again as an ordinary user, whom file permissions refuse (they refuse root
// nothing). True when it was run so: the caller returns, and the child's result decides the test.
bool ranAsOrdinaryUser() {
    if (::geteuid() != 0) return false;
    const char* setpriv = "/usr/bin/setpriv";
    if (::access(setpriv, X_OK) != 0) {
        ADD_FAILURE() << "root cannot be refused by file permissions and setpriv is missing";
        return true;
    }
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(setpriv, setpriv, "--reuid=nobody", "--regid=nogroup", "--clear-groups", self.c_str(),
                filter.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the test as user nobody failed";
    return true;
}

// The mode bits of a file, as a player's file manager shows them.
unsigned modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0u;
}

struct Launch {
    std::unique_ptr<World> world;
    主逻辑* g = nullptr;
    SqliteStore* store = nullptr;

    bool said(const std::string& text) const {
        for (const auto& l : world->log().lines())
            if (l.level == Log::Level::Error && l.text.find(text) != std::string::npos) return true;
        return false;
    }
    std::string lines() const {
        std::string all;
        for (const auto& l : world->log().lines()) all += l.text + "\n";
        return all;
    }
};

// The game as a launch starts it, on a settings file reached through the fault layer.
Launch launchOn(const fs::path& file, const fs::path& assets = {}) {
    Launch l;
    主逻辑::m_唯一实例.reset();
    l.world = std::make_unique<World>();
    SqliteStoreConfig config;
    config.vfs = fault_vfs::kName;
    config.ownFolder = true;
    auto store = std::make_unique<SqliteStore>(file, l.world->log(), config);
    l.store = store.get();
    l.world->setStore(std::move(store));
    if (!assets.empty()) l.world->setService(std::make_unique<AssetFolder>(assets));
    installAnalytics(*l.world);
    registerScenes(*l.world);
    l.world->loadScene("main");
    l.world->step(0.02f);
    l.g = 主逻辑::m_唯一实例.get();
    return l;
}

class StoreFaults : public ::testing::Test {
protected:
    void SetUp() override {
        fault_vfs::install();
        dir = fs::temp_directory_path() / ("towerhop-faults-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.db";
    }
    void TearDown() override {
        fault_vfs::set(Fault::None);
        主逻辑::m_唯一实例.reset();
        fs::remove_all(dir);
    }
    // The values a clean launch reads from the file now.
    int storedCoins() {
        Log log;
        SqliteStoreConfig readOnly;
        readOnly.readOnly = true;
        return SqliteStore(file, log, readOnly).getInt(存档键::当前金币);
    }
    std::vector<fs::path> movedAsideFiles() {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (const auto name = e.path().filename().string(); name.find(".damaged-") != std::string::npos &&
                                                                !name.ends_with("-wal") &&
                                                                !name.ends_with("-shm"))
                out.push_back(e.path());
        return out;
    }
    fs::path dir, file;
};
}  // namespace

// The file is sound but this launch cannot write it: it is read, kept byte for byte, and the
// line names the cause.
TEST_F(StoreFaults, AFileThatCannotBeWrittenIsReadAndKept) {
    struct Case {
        const char* what;
        Fault fault;
        bool exclusiveLock;
        const char* cause;
    };
    for (const Case c : {Case{"locked by an exclusive writer", Fault::None, true, "database is locked"},
                         Case{"read-only file", Fault::ReadOnlyFile, false, "read-only"},
                         Case{"read-only folder", Fault::ReadOnlyFolder, false, "Permission denied"}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        seedProgress(file);
        const std::string before = bytesOf(file);
        {
            std::shared_ptr<sqlite3> lock = c.exclusiveLock ? holdLock(file, true) : nullptr;
            fault_vfs::set(c.fault);
            Launch l = launchOn(file);
            ASSERT_NE(l.g, nullptr);
            EXPECT_EQ(l.g->m_金币, kCoins);
            EXPECT_EQ(l.g->m_最高得分, kRecord);
            EXPECT_EQ(l.store->state(), SqliteStore::State::NotSaving);
            EXPECT_TRUE(l.said(c.cause)) << l.lines();
            EXPECT_TRUE(l.said("progress made in this launch will not be saved")) << l.lines();
            l.g->领取奖励(100);  // progress of this launch stays in memory
            EXPECT_EQ(l.g->m_金币, kCoins + 100);
        }
        fault_vfs::set(Fault::None);
        EXPECT_EQ(bytesOf(file), before) << "nothing was written over the file";
        EXPECT_TRUE(movedAsideFiles().empty());
        EXPECT_EQ(storedCoins(), kCoins);
    }
}

// A plain reader of the file is no obstacle in WAL mode: the launch reads and saves as usual.
TEST_F(StoreFaults, AnotherReaderDoesNotStopSaving) {
    seedProgress(file);
    {
        auto lock = holdLock(file, false);
        Launch l = launchOn(file);
        EXPECT_EQ(l.g->m_金币, kCoins);
        EXPECT_EQ(l.store->state(), SqliteStore::State::Saving) << l.lines();
        l.g->领取奖励(5);
        EXPECT_EQ(l.store->keptWrites(), 0u);
    }
    EXPECT_EQ(storedCoins(), kCoins + 5);
}

// A disk that refuses writes during play: what was read stays, writes wait in memory with one
// line naming the cause, and the file takes them once the disk does.
TEST_F(StoreFaults, ADiskThatRefusesWritesKeepsTheLaunchsProgressInMemory) {
    struct Case {
        const char* what;
        Fault fault;
        const char* cause;
    };
    for (const Case c : {Case{"full disk", Fault::DiskFull, "database or disk is full"},
                         Case{"write error", Fault::WriteError, "disk I/O error"}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        seedProgress(file);
        const std::string before = bytesOf(file);
        fault_vfs::set(c.fault);
        Launch l = launchOn(file);
        EXPECT_EQ(l.g->m_金币, kCoins);
        EXPECT_EQ(l.g->m_最高得分, kRecord);
        l.g->领取奖励(10);
        l.g->领取奖励(10);
        EXPECT_EQ(l.g->m_金币, kCoins + 20);
        EXPECT_GT(l.store->keptWrites(), 0u);
        EXPECT_TRUE(l.said(c.cause)) << l.lines();
        int lines = 0;
        for (const auto& line : l.world->log().lines())
            lines += line.text.find("kept in memory") != std::string::npos;
        EXPECT_EQ(lines, 1) << "one line, not one per write\n" << l.lines();
        EXPECT_EQ(bytesOf(file), before);
        fault_vfs::set(Fault::None);
        EXPECT_TRUE(l.store->retryKeptWrites());
        EXPECT_EQ(storedCoins(), kCoins + 20);
    }
}

// A file that exists but cannot be read at all is not a first launch: the scene's starting coins
// are not written over the player's, and the file is left as it is.
TEST_F(StoreFaults, AFailedReadIsNotAFirstLaunch) {
    seedProgress(file);
    const std::string before = bytesOf(file);
    {
        fault_vfs::set(Fault::ReadError);
        Launch l = launchOn(file);
        ASSERT_NE(l.g, nullptr);
        EXPECT_FALSE(l.store->progressReadable());
        l.g->领取奖励(1);  // nothing of this launch may reach the file
        EXPECT_TRUE(l.said("disk I/O error")) << l.lines();
        EXPECT_TRUE(l.said("the file is left as it is")) << l.lines();
    }
    fault_vfs::set(Fault::None);
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_EQ(storedCoins(), kCoins);
}

// A damaged file is moved aside exactly as it was, under a name of its own, and whatever of its
// progress can be read starts the fresh file.
TEST_F(StoreFaults, ADamagedFileIsMovedAsideIntactAndItsReadableProgressKept) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        bool progressSurvives;  // the settings pages are untouched
        const char* cause;
    };
    const auto randomBytes = [](const fs::path& f) {
        std::mt19937 rng(5);
        std::string bytes(8192, '\0');
        for (auto& b : bytes) b = char(rng());
        writeBytes(f, bytes);
    };
    const auto truncate = [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) * 2 / 3); };
    // The last page of a file with a long outbox belongs to the outbox: the settings stay readable.
    const auto damageLastPage = [](const fs::path& f) {
        std::string bytes = bytesOf(f);
        for (size_t i = bytes.size() - 4096; i < bytes.size(); ++i) bytes[i] = char(0xA5);
        writeBytes(f, bytes);
    };
    for (const Case& c : {Case{"random bytes", randomBytes, false, "file is not a database"},
                          Case{"cut short in its later pages", truncate, true, "malformed"},
                          Case{"one damaged outbox page", damageLastPage, true, "integrity check"}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const int seeded = seedProgress(file, 3000);
        c.damage(file);
        const std::string damaged = bytesOf(file);
        Launch l = launchOn(file);
        ASSERT_NE(l.g, nullptr);
        const auto aside = movedAsideFiles();
        ASSERT_EQ(aside.size(), 1u) << l.lines();
        EXPECT_EQ(bytesOf(aside[0]), damaged) << "moved aside as it was";
        EXPECT_EQ(l.store->state(), SqliteStore::State::Saving);
        EXPECT_TRUE(l.said(c.cause)) << l.lines();
        EXPECT_TRUE(l.said("kept it as " + aside[0].string())) << l.lines();
        if (c.progressSurvives) {
            EXPECT_EQ(l.g->m_金币, kCoins);
            EXPECT_EQ(l.g->m_最高得分, kRecord);
            EXPECT_TRUE(l.said("carried " + std::to_string(seeded) + " stored values")) << l.lines();
        }
        // Whatever was carried over is the player's own value, never a made-up one.
        if (l.g->m_最高得分 != 0) {
            EXPECT_EQ(l.g->m_最高得分, kRecord);
        }
        l = {};
        // The next launch finds the rescued values in the fresh file itself, not only in memory.
        EXPECT_EQ(storedCoins(), c.progressSurvives ? kCoins : 0);
    }
}

// The readable analytics records of a damaged file go into the fresh one, and the line counts them.
TEST_F(StoreFaults, SalvageCarriesTheOutboxAndCountsIt) {
    seedProgress(file, 3000);
    std::string bytes = bytesOf(file);
    for (size_t i = bytes.size() - 4096; i < bytes.size(); ++i) bytes[i] = char(0xA5);
    writeBytes(file, bytes);
    Launch l = launchOn(file);
    const size_t kept = l.world->service<AnalyticsOutbox>()->records().size();
    EXPECT_GT(kept, 2500u) << "the records in front of the damaged page";
    EXPECT_LT(kept, 3010u);
    EXPECT_TRUE(l.said(" rows of its other tables (the analytics outbox)")) << l.lines();
}

// A kill between any two steps of a salvage loses nothing: the next launch finds either the damaged
// file (and salvages it again) or the complete fresh one, and the damaged file is kept as it was.
TEST_F(StoreFaults, AKillAtAnyStepOfSalvageLosesNoProgress) {
    for (const char* step : {"rows read", "fresh file written", "damaged file kept", "its log moved along",
                             "fresh file in place"}) {
        SCOPED_TRACE(step);
        fs::remove_all(dir);
        fs::create_directories(dir);
        seedProgress(file, 3000);
        std::string bytes = bytesOf(file);
        for (size_t i = bytes.size() - 4096; i < bytes.size(); ++i) bytes[i] = char(0xA5);
        writeBytes(file, bytes);
        const pid_t pid = ::fork();
        if (pid == 0) {
            Log log;
            SqliteStoreConfig config;
            config.afterSalvageStep = [step](std::string_view reached) {
                if (reached == step) ::kill(::getpid(), SIGKILL);
            };
            SqliteStore killed(file, log, config);
            ::_exit(3);  // the step was never reached
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the launch was killed at the step";
        {
            Launch l = launchOn(file);
            EXPECT_EQ(l.g->m_金币, kCoins) << l.lines();
            EXPECT_EQ(l.g->m_最高得分, kRecord);
            EXPECT_EQ(l.store->state(), SqliteStore::State::Saving) << l.lines();
            l.g->领取奖励(5);
        }
        EXPECT_EQ(storedCoins(), kCoins + 5);
        int intact = 0;
        for (const auto& aside : movedAsideFiles()) intact += bytesOf(aside) == bytes;
        EXPECT_GE(intact, 1) << "the damaged file is kept as it was";
    }
}

TEST_F(StoreFaults, AFolderInPlaceOfTheFileIsLeftAlone) {
    fs::create_directories(file);
    writeBytes(file / "keep.txt", "mine");
    Launch l = launchOn(file);
    ASSERT_NE(l.g, nullptr);
    EXPECT_TRUE(l.said("is a folder")) << l.lines();
    l.g->领取奖励(3);
    l.world.reset();
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(bytesOf(file / "keep.txt"), "mine");
    EXPECT_TRUE(movedAsideFiles().empty());
}

// A file or folder the player made read-only is read without leaving anything beside it that would
// shut out a later writer: once the player makes it writable again, the next launch saves as usual.
TEST_F(StoreFaults, AFileMadeReadOnlyAndWritableAgainSavesAsBefore) {
    if (ranAsOrdinaryUser()) return;
    struct Case {
        const char* what;
        bool folder;      // the folder is read-only, else the file
        bool unsavedLog;  // the last launch was killed before its log reached the file
    };
    for (const Case c : {Case{"read-only file", false, false}, Case{"read-only folder", true, false},
                         Case{"read-only file with an unsaved log", false, true}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        seedProgress(file);
        if (c.unsavedLog) {  // a write the killed launch left in the log only
            const std::string saved = bytesOf(file);
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; UPDATE settings_int "
                         "SET value = 778 WHERE key = '当前金币';",
                         nullptr, nullptr, nullptr);
            ASSERT_GT(fs::file_size(dir / "settings.db-wal"), 0u);
            fs::copy_file(dir / "settings.db-wal", dir / "kept-wal");
            sqlite3_close(db);
            writeBytes(file, saved);
            fs::remove(dir / "settings.db-shm");
            fs::rename(dir / "kept-wal", dir / "settings.db-wal");
        }
        const int coins = c.unsavedLog ? 778 : kCoins;
        const fs::path locked = c.folder ? dir : file;
        const auto files = [&] {
            std::set<fs::path> out;
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path().extension() != ".lock") out.insert(e.path());  // the launch's own lock
            return out;
        };
        const auto before = files();
        fs::permissions(locked, c.folder ? fs::perms(0555) : fs::perms(0444));
        {
            Launch l = launchOn(file);
            ASSERT_NE(l.g, nullptr);
            EXPECT_EQ(l.g->m_金币, coins);
            EXPECT_EQ(l.store->state(), SqliteStore::State::NotSaving) << l.lines();
            EXPECT_TRUE(l.said("will not be saved")) << l.lines();
            l.g->领取奖励(100);
        }
        EXPECT_EQ(files(), before) << "nothing made beside it";
        fs::permissions(locked, c.folder ? fs::perms(0700) : fs::perms(0644));
        {
            Launch l = launchOn(file);
            EXPECT_EQ(l.g->m_金币, coins) << "this launch's 100 coins were never saved";
            EXPECT_EQ(l.store->state(), SqliteStore::State::Saving) << l.lines();
            l.g->领取奖励(5);
            EXPECT_EQ(l.store->keptWrites(), 0u) << l.lines();
        }
        EXPECT_EQ(storedCoins(), coins + 5);
        for (const char* side : {"-wal", "-shm"})
            if (fs::exists(file.string() + side)) {
                EXPECT_EQ(modeOf(file.string() + side) & 0200, 0200u) << side;
            }
    }
}

// What the built game prints, headless, on the settings in dir.
std::string runGame(const fs::path& dir, const std::string& flags) {
    const std::string cmd =
        std::string(TOWERHOP_BINARY) + " --headless --data-dir " + dir.string() + " " + flags + " 2>&1";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// One launch owns the progress at a time: a second one on the same folder says so in one line, shows
// the progress and keeps nothing of its own, so the first one's purchase and gift both stand. A
// launch that crashes leaves the folder free.
TEST_F(StoreFaults, OneLaunchAtATimeKeepsProgress) {
    seedProgress(file);
    {
        Launch first = launchOn(file);
        const std::string second = runGame(dir, "--frames 3");
        EXPECT_NE(second.find("another launch of the game is using"), std::string::npos) << second;
        EXPECT_NE(second.find("coins 777"), std::string::npos) << second;
        first.g->领取奖励(100);
        EXPECT_EQ(first.store->state(), SqliteStore::State::Saving);
    }
    EXPECT_EQ(storedCoins(), kCoins + 100);
    const pid_t pid = ::fork();
    if (pid == 0) {
        Log log;
        SqliteStoreConfig config;
        config.ownFolder = true;
        SqliteStore crashed(file, log, config);
        ::kill(::getpid(), SIGKILL);
    }
    ::waitpid(pid, nullptr, 0);
    Launch after = launchOn(file);
    EXPECT_EQ(after.store->state(), SqliteStore::State::Saving) << after.lines();
    EXPECT_FALSE(after.said("another launch")) << after.lines();
}

// A gift claim time in the future (the clock moved back after a claim, or a year-9999 value) does
// not lock the gift: it counts as a claim made now, and the next launch counts from that.
TEST_F(StoreFaults, AGiftTimeInTheFutureCountsAsAClaimMadeNow) {
    seedProgress(file);
    {
        Log log;
        SqliteStore s(file, log);
        s.setString(存档键::上次周期领奖时间, "9999-12-31 23:59:59");
    }
    for (int launch = 0; launch < 2; ++launch) {
        Launch l = launchOn(file);
        周期奖励* gift = l.world->find("周期奖励")->getComponent<周期奖励>();
        ASSERT_NE(gift, nullptr);
        l.world->step(0.02f);
        EXPECT_FALSE(gift->m_关联按钮->interactable) << "launch " << launch;
        EXPECT_GE(gift->已过秒数(), 0.0) << "the wait is one period at most, launch " << launch;
        EXPECT_EQ(l.g->m_金币, kCoins);
    }
    Log log;
    SqliteStoreConfig readOnly;
    readOnly.readOnly = true;
    const auto stored =
        parseLocalDateTime(SqliteStore(file, log, readOnly).getString(存档键::上次周期领奖时间));
    ASSERT_TRUE(stored);
    EXPECT_LE(secondsBetween(*stored, SystemLocalClock().now()), 5.0);
    EXPECT_GE(secondsBetween(*stored, SystemLocalClock().now()), 0.0)
        << "stored as the time of the first launch";
}

// A language table that never ends (a device, a pipe with no writer) or is far too long is refused
// in one line: the launch starts with the texts' fallback and the player's progress, and the next
// launch with the real table shows its texts.
TEST_F(StoreFaults, AnEndlessTextResourceIsRefusedAndTheGameStarts) {
    seedProgress(file);
    const fs::path assets = dir / "assets";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    for (const Case& c :
         {Case{"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
          Case{"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
          Case{"17 MB", [](const fs::path& p) {
                   writeBytes(p, "x#$#y\n");
                   fs::resize_file(p, 17u << 20);
               }}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(assets);
        fs::create_directories(assets);
        for (const auto& e : fs::directory_iterator(TOWERHOP_SOURCE_ASSETS))
            c.make(assets / e.path().filename());
        {
            Launch l = launchOn(file, assets);
            ASSERT_NE(l.g, nullptr);
            EXPECT_EQ(l.g->m_金币, kCoins);
            EXPECT_TRUE(l.said("text resource: ")) << l.lines();
            EXPECT_EQ(l.g->m_当前语言本地化控制->m_当前语言配置.size(), 0u);
        }
        Launch next = launchOn(file, TOWERHOP_SOURCE_ASSETS);
        EXPECT_GT(next.g->m_当前语言本地化控制->m_当前语言配置.size(), 10u);
        EXPECT_FALSE(next.said("text resource: ")) << next.lines();
    }
}

// A launch that will not save shows the player a notice in their language, on screen, not only in
// the log, as soon as play starts; the notice's own text comes back after it. Once the fault clears
// the next launch saves and shows none.
TEST_F(StoreFaults, ALaunchThatWillNotSaveSaysSoOnScreen) {
    struct Case {
        const char* language;
        const char* says;
    };
    for (const Case c : {Case{语言选择::k中文, "本次游戏进度无法保存"},
                         Case{语言选择::k英文, "This game's progress cannot be saved"}}) {
        SCOPED_TRACE(c.language);
        fs::remove_all(dir);
        fs::create_directories(dir);
        seedProgress(file);
        {
            Log log;
            SqliteStore(file, log).setString(语言选择::k存档键, c.language);
        }
        const auto notice = [](Launch& l) {
            l.world->step(0.02f);
            EXPECT_FALSE(l.g->m_通用提示框->m_关联UIE->isVisible()) << "not under the menu's controls";
            l.g->重新游戏();
            for (int i = 0; i < 3; ++i) l.world->step(0.02f);
            return l.world->find("通用提示框计时")->getComponent<存档提示>();
        };
        fault_vfs::set(Fault::ReadOnlyFile);
        {
            Launch l = launchOn(file, TOWERHOP_SOURCE_ASSETS);
            存档提示* shown = notice(l);
            const std::string own = l.g->m_当前语言本地化控制->m_当前语言配置["深渊提示"];
            ASSERT_FALSE(own.empty());
            EXPECT_TRUE(shown->m_提示框->m_关联UIE->isVisible());
            EXPECT_EQ(shown->m_提示文本->text, c.says);
            for (int i = 0; i < 300; ++i) l.world->step(0.02f);  // the notice's 5 s and its fade
            EXPECT_FALSE(shown->m_提示框->m_关联UIE->isVisible());
            EXPECT_NE(shown->m_提示文本->text, c.says) << "the notice's own text is back for the hazard";
            EXPECT_EQ(shown->m_提示文本->text, own);
        }
        fault_vfs::set(Fault::None);
        Launch next = launchOn(file, TOWERHOP_SOURCE_ASSETS);
        EXPECT_FALSE(notice(next)->m_提示框->m_关联UIE->isVisible());
        EXPECT_EQ(next.store->state(), SqliteStore::State::Saving);
    }
}

// Another program's SQLite database in place of the settings file (say, settings.db made a link to
// it) is never written: no tables added, no change of journal mode. Once the link is gone the next
// launch starts its own file and saves.
TEST_F(StoreFaults, AnotherProgramsDatabaseIsNeverWritten) {
    struct Case {
        const char* what;
        const char* sql;
    };
    for (const Case c :
         {Case{"unmarked, with tables of its own",
               "CREATE TABLE notes (body TEXT); INSERT INTO "
               "notes VALUES ('mine');"},
          Case{"marked with another application id",
               "PRAGMA application_id = 1234; CREATE TABLE settings_int (key TEXT PRIMARY KEY, "
               "value INTEGER); INSERT INTO settings_int VALUES ('当前金币', 5);"}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path theirs = dir / "their.db";
        sqlite3* db = nullptr;
        sqlite3_open(theirs.c_str(), &db);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const std::string before = bytesOf(theirs);
        fs::create_symlink(theirs, file);
        {
            Launch l = launchOn(file);
            ASSERT_NE(l.g, nullptr);
            EXPECT_EQ(l.store->state(), SqliteStore::State::NotSaving);
            EXPECT_TRUE(l.said("another program's database")) << l.lines();
            l.g->领取奖励(100);
        }
        EXPECT_EQ(bytesOf(theirs), before) << "not a byte of it written";
        EXPECT_FALSE(fs::exists(dir / "their.db-wal"));
        fs::remove(file);
        {
            Launch l = launchOn(file);
            EXPECT_EQ(l.store->state(), SqliteStore::State::Saving) << l.lines();
            l.g->领取奖励(7);
        }
        EXPECT_GE(storedCoins(), 7);
    }
}

// Hand-edited values outside what the game allows read as the nearest allowed one.
TEST_F(StoreFaults, HandEditedNegativeValuesReadAsZero) {
    seedProgress(file);
    {
        Log log;
        SqliteStore s(file, log);
        s.commit(SettingsBatch().setInt(存档键::当前金币, -500).setInt(存档键::最高得分, -3));
    }
    Launch l = launchOn(file);
    EXPECT_EQ(l.g->m_金币, 0);
    EXPECT_EQ(l.g->m_最高得分, 0);
    l.g->领取奖励(10);
    EXPECT_EQ(l.g->m_金币, 10) << "a gift pays from zero, not from the negative balance";
}

// A settings file of 0 bytes is a first launch only when nothing beside it shows an earlier one, and
// the line says so either way. With such a sign it is kept under a name of its own, its log with it,
// and the game is told its progress was lost rather than that the player is new.
TEST_F(StoreFaults, AnEmptyFileIsAFirstLaunchOnlyWithoutSignsOfAnEarlierOne) {
    struct Case {
        const char* what;
        const char* beside;  // a file left beside the empty one, or none
        bool firstLaunch;
        const char* says;
    };
    for (const Case c : {Case{"nothing beside it", nullptr, true, "starts as on a first launch"},
                         Case{"an earlier launch's lock", "settings.db.lock", false, "an earlier launch"},
                         Case{"a log with data", "settings.db-wal", false, "its log beside it holds data"}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeBytes(file, "");
        if (c.beside) writeBytes(dir / c.beside, "frames of a killed launch");
        {
            Launch l = launchOn(file);
            EXPECT_TRUE(l.said("is empty (0 bytes)")) << l.lines();
            EXPECT_TRUE(l.said(c.says)) << l.lines();
            EXPECT_EQ(l.store->progressReadable(), c.firstLaunch) << "no first launch's seeding otherwise";
            EXPECT_EQ(l.store->state(), SqliteStore::State::Saving) << l.lines();
            l.g->领取奖励(3);
        }
        const auto aside = movedAsideFiles();
        EXPECT_EQ(aside.size(), c.firstLaunch ? 0u : 1u);
        if (c.beside && std::string(c.beside).ends_with("-wal") && aside.size() == 1) {
            EXPECT_EQ(bytesOf(aside[0].string() + "-wal"), "frames of a killed launch")
                << "kept with its log";
        }
        EXPECT_EQ(storedCoins(), 3) << "the launch saves as usual";
    }
}

// A damaged file that cannot be moved aside or replaced (a read-only folder, a full disk) still shows
// the progress that can be read from it, and stays as it is; once the fault clears, the next launch
// salvages it as usual.
TEST_F(StoreFaults, ADamagedFileThatCannotBeReplacedShowsWhatCanBeRead) {
    if (ranAsOrdinaryUser()) return;
    struct Case {
        const char* what;
        bool readOnlyFolder;
        Fault fault;
    };
    for (const Case c :
         {Case{"read-only folder", true, Fault::None}, Case{"full disk", false, Fault::DiskFull}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        seedProgress(file, 3000);
        std::string bytes = bytesOf(file);
        for (size_t i = bytes.size() - 4096; i < bytes.size(); ++i) bytes[i] = char(0xA5);
        writeBytes(file, bytes);
        if (c.readOnlyFolder) fs::permissions(dir, fs::perms(0555));
        fault_vfs::set(c.fault);
        {
            Launch l = launchOn(file);
            EXPECT_EQ(l.g->m_金币, kCoins) << l.lines();
            EXPECT_EQ(l.g->m_最高得分, kRecord);
            EXPECT_EQ(l.store->state(), SqliteStore::State::NotSaving);
            EXPECT_TRUE(l.said("will not be saved")) << l.lines();
        }
        fault_vfs::set(Fault::None);
        fs::permissions(dir, fs::perms(0700));
        EXPECT_EQ(bytesOf(file), bytes) << "left as it is";
        EXPECT_TRUE(movedAsideFiles().empty());
        {
            Launch l = launchOn(file);
            EXPECT_EQ(l.g->m_金币, kCoins);
            EXPECT_EQ(l.store->state(), SqliteStore::State::Saving) << l.lines();
        }
        EXPECT_EQ(movedAsideFiles().size(), 1u);
        EXPECT_EQ(storedCoins(), kCoins);
    }
}

// An earlier build's read-only launch left the index and log beside the file with the file's
// read-only mode; once the file is writable again, the next launch clears them and saves.
TEST_F(StoreFaults, AReadOnlyIndexLeftByAnEarlierLaunchIsCleared) {
    if (ranAsOrdinaryUser()) return;
    seedProgress(file);
    fs::permissions(file, fs::perms(0444));
    sqlite3* db = nullptr;  // the way that build read it
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    ASSERT_EQ(sqlite3_exec(db, "SELECT count(*) FROM settings_int;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_EQ(modeOf(file.string() + "-shm"), 0444u);
    fs::permissions(file, fs::perms(0644));
    {
        Launch l = launchOn(file);
        EXPECT_EQ(l.store->state(), SqliteStore::State::Saving) << l.lines();
        l.g->领取奖励(5);
        EXPECT_EQ(l.store->keptWrites(), 0u) << l.lines();
    }
    EXPECT_EQ(storedCoins(), kCoins + 5);
}

// The same notice in the real window: a launch on a folder another launch owns shows the panel over
// the run, where a launch that saves shows the scene. Read from the saved frame at 540 x 960, where
// the notice spans x 45..495 and y 245..315.
TEST_F(StoreFaults, ALaunchThatWillNotSaveSaysSoInTheWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const auto panelShare = [&] {
        const fs::path png = dir / "frame.png";
        const std::string cmd = "flock /tmp/towerhop-xvfb.lock xvfb-run -a -s '-screen 0 1080x1920x24' " +
                                std::string(TOWERHOP_BINARY) + " --data-dir " + dir.string() +
                                " --size 540x960 --play --frames 60 --force --screenshot " + png.string() +
                                " >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        int w = 0, h = 0, n = 0;
        unsigned char* rgba = stbi_load(png.c_str(), &w, &h, &n, 4);
        if (!rgba) return -1.0;
        int near = 0, all = 0;
        for (int y = 249; y < 256; ++y)  // above the notice's text
            for (int x = 60; x < 480; x += 2, ++all) {
                const unsigned char* c = rgba + (size_t(y) * size_t(w) + size_t(x)) * 4;
                near += std::abs(c[0] - 20) < 30 && std::abs(c[1] - 26) < 30 && std::abs(c[2] - 41) < 30;
            }
        stbi_image_free(rgba);
        return double(near) / all;
    };
    seedProgress(file);
    {
        Launch owner = launchOn(file);  // another launch owns the folder for the whole window run
        EXPECT_GT(panelShare(), 0.8) << "the notice's panel covers its place";
    }
    EXPECT_LT(panelShare(), 0.3) << "a launch that saves shows no notice";
}
