// The SQLite settings store keeps what was written and survives a damaged file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite/sqlite_store.h"
#include "support/scratch_path.h"

namespace fs = std::filesystem;

namespace {
class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratchPath(std::string("store-") +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.db";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, file;
    Log log;
};
}  // namespace

TEST_F(SqliteStoreTest, AbsentKeysReadZeroAndEmptyAndKindsStayApart) {
    SqliteStore s(file, log);
    EXPECT_EQ(s.getInt("最高得分"), 0);
    EXPECT_EQ(s.getString("上次周期领奖时间"), "");
    s.setInt("k", 5);
    // The two kinds have separate key spaces, so the same key can hold an int and a string at
    // once, as the memory store test also shows.
    EXPECT_EQ(s.getString("k"), "") << "an int key reads as an absent string";
    EXPECT_FALSE(s.hasInt("absent"));
}

TEST_F(SqliteStoreTest, ValuesSurviveAReopen) {
    {
        SqliteStore s(file, log);
        s.setInt("最高得分", 42);
        s.setInt("最高得分", 43);  // a write replaces
        s.setInt("负数", -7);
        s.setString("上次周期领奖时间", "2026-12-23 10:00:00");
        // Both kinds of quote and a whole SQL statement must come back as plain text, with the int
        // table still there to answer the reads below.
        s.setString("引号", "it's \"quoted\"; DROP TABLE settings_int; --");
    }
    SqliteStore s(file, log);
    EXPECT_EQ(s.getInt("最高得分"), 43);
    EXPECT_EQ(s.getInt("负数"), -7);
    EXPECT_EQ(s.getString("上次周期领奖时间"), "2026-12-23 10:00:00");
    EXPECT_EQ(s.getString("引号"), "it's \"quoted\"; DROP TABLE settings_int; --");
}

TEST_F(SqliteStoreTest, DamagedFileIsMovedAsideKeptAndReplacedByAnEmptyStore) {
    {
        std::ofstream out(file, std::ios::binary);
        // These bytes lack the header SQLite expects, so the open must detect that the file is not
        // a database.
        out << "this is not a database, just some bytes that a crash might have left";
    }
    SqliteStore s(file, log);
    ASSERT_FALSE(s.movedAside().empty());
    EXPECT_TRUE(fs::exists(s.movedAside())) << "the damaged file is kept";
    EXPECT_EQ(s.getInt("最高得分"), 0);
    // The replacement has to be usable in the same session, not just readable as empty.
    s.setInt("最高得分", 3);
    EXPECT_EQ(s.getInt("最高得分"), 3);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().text.find("kept it as"), std::string::npos);
}

TEST(MemoryStore, BehavesLikeTheFileStore) {
    MemoryStore s;
    EXPECT_EQ(s.getInt("x"), 0);
    s.setInt("x", 1);
    s.setString("x", "one");
    EXPECT_EQ(s.getInt("x"), 1);
    EXPECT_EQ(s.getString("x"), "one");
}

namespace {
// Another connection holding the write lock, as a second process saving would.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const fs::path& file) {
        sqlite3_open(file.c_str(), &m_db);
        // BEGIN IMMEDIATE takes the write lock at once, without writing anything. A plain BEGIN
        // would take no lock until its first statement and the store's writes would go through.
        EXPECT_EQ(sqlite3_exec(m_db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLockHolder() { release(); }
    void release() {
        if (m_db) sqlite3_close(m_db);  // closing ends the transaction
        // Clearing the pointer lets a test release early and the destructor run afterwards without
        // closing the connection twice.
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
};

int countLines(const Log& log, const std::string& part) {
    int n = 0;
    // The comparison adds 1 for each line that contains the text, however often it occurs within
    // that line.
    for (const auto& l : log.lines()) n += l.text.find(part) != std::string::npos;
    return n;
}

void execOn(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}
}  // namespace

// A write that meets another process's lock does not wait for it: it is served from memory at
// once, said in one line, and lands when the lock is gone.
TEST_F(SqliteStoreTest, AWriteBehindALockWaitsInMemoryAndLandsLater) {
    SqliteStore s(file, log);
    s.setInt("当前金币", 1);
    // The lock is taken after the first write, so the store has opened and made its table before
    // anything blocks it.
    WriteLockHolder lock(file);
    s.setInt("当前金币", 2);
    s.commit(SettingsBatch().setInt("当前金币", 3).setInt("商品状态4", 1));
    EXPECT_EQ(s.getInt("当前金币"), 3) << "the game sees its own writes";
    // One setInt and one commit make two kept writes; a batch counts once although it holds two
    // values.
    EXPECT_EQ(s.keptWrites(), 2u);
    EXPECT_EQ(countLines(log, "kept in memory"), 1) << "one line for the whole wait";
    EXPECT_NE(log.lines().back().text.find("database is locked"), std::string::npos);
    // A failed retry must leave the kept writes in place, since the retry after the release has to
    // land them.
    EXPECT_FALSE(s.retryKeptWrites()) << "still locked";
    lock.release();
    EXPECT_TRUE(s.retryKeptWrites());
    // The first store is still open and could answer from memory, so a second one proves that the
    // values are in the file.
    SqliteStore reopened(dir / "settings.db", log);
    EXPECT_EQ(reopened.getInt("当前金币"), 3);
    EXPECT_EQ(reopened.getInt("商品状态4"), 1);
}

// Values kept in memory are written when the store closes, once the lock has gone.
TEST_F(SqliteStoreTest, KeptWritesLandWhenTheStoreCloses) {
    {
        SqliteStore s(file, log);
        {
            // The lock's scope ends before the store's, so the file is free again by the time the
            // store closes and writes what it kept.
            WriteLockHolder lock(file);
            s.setInt("最高得分", 9);
        }
        EXPECT_EQ(s.keptWrites(), 1u);
    }
    EXPECT_EQ(SqliteStore(file, log).getInt("最高得分"), 9);
}

// Numbers another build or a hand edit stored past 32 bits read as the nearest bound, named in
// one line.
TEST_F(SqliteStoreTest, NumbersOutsideThirtyTwoBitsReadAsTheNearestBound) {
    { SqliteStore s(file, log); }
    // A direct connection is used because setInt takes an int and could not store these values.
    // The largest int is 2147483647, so 9999999999 reads as that bound; 1e300 is a floating-point
    // value and must be brought to the same bound.
    execOn(file,
           "INSERT INTO settings_int VALUES('当前金币', 9999999999), ('最高得分', -9999999999), "
           "('新手', 2), ('当前关卡', 1e300);");
    // Lines from the first open are dropped so that the count below covers only the second.
    log.clear();
    SqliteStore s(file, log);
    EXPECT_EQ(s.getInt("当前金币"), INT32_MAX);
    EXPECT_EQ(s.getInt("最高得分"), INT32_MIN);
    EXPECT_EQ(s.getInt("当前关卡"), INT32_MAX);
    EXPECT_EQ(s.getInt("新手"), 2);
    ASSERT_EQ(log.lines().size(), 1u);
    // Three of the four rows are out of range; the one holding 2 is read unchanged and not
    // counted.
    EXPECT_NE(log.lines()[0].text.find("3 stored numbers lie outside the 32-bit range"), std::string::npos)
        << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("当前金币 = 9999999999"), std::string::npos);
}

// Each damaged file gets its own name, even when two are found within the same second.
TEST_F(SqliteStoreTest, EveryMovedAsideFileKeepsANameOfItsOwn) {
    std::vector<fs::path> aside;
    for (const char* bytes : {"first damage", "second damage", "third damage"}) {
        // The previous round left a new, empty database at this path, and truncating replaces it
        // entirely with damaged bytes.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        SqliteStore s(file, log);
        ASSERT_FALSE(s.movedAside().empty());
        aside.push_back(s.movedAside());
    }
    std::sort(aside.begin(), aside.end());
    // std::unique only finds equal neighbours, which is why the names are sorted first; it returns
    // the end exactly when no two are alike.
    EXPECT_EQ(std::unique(aside.begin(), aside.end()), aside.end());
    std::set<std::string> contents;
    for (const auto& p : aside) {
        std::ifstream in(p);
        contents.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // Distinct names alone would not show that each file kept its own bytes, so the contents are
    // compared as well.
    EXPECT_EQ(contents, (std::set<std::string>{"first damage", "second damage", "third damage"}));
}

// A read-only store (the event listing) neither creates, changes nor moves the file.
TEST_F(SqliteStoreTest, AReadOnlyStoreTouchesNothing) {
    SqliteStoreConfig readOnly;
    readOnly.readOnly = true;
    {
        SqliteStore absent(file, log, readOnly);
        // The write is attempted on purpose: neither it nor the close that follows may create the
        // file.
        absent.setInt("x", 1);
    }
    EXPECT_FALSE(fs::exists(file));
    std::ofstream(file, std::ios::binary) << "not a database";
    {
        SqliteStore damaged(file, log, readOnly);
        EXPECT_TRUE(damaged.movedAside().empty());
    }
    // The folder must hold exactly the original path, which rules out a renamed copy and any extra
    // file beside it.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir), {}), std::vector<fs::path>{file});
}

// A path is a path: a relative "file:..." folder (as `--data-dir file:/...` gives), "?", "#" and "%"
// are never read as SQLite's URI syntax (a "?mode=memory" would keep nothing, "file:/x" would open
// /x), and the file is made exactly where the path names.
TEST_F(SqliteStoreTest, APathIsNeverTakenAsAnSqliteUri) {
    const fs::path started = fs::current_path();
    fs::current_path(dir);  // the relative paths a command line gives
    for (const char* folder : {"file:inner", "file:x?mode=memory", "odd#part", "per%41cent?vfs=none"}) {
        SCOPED_TRACE(folder);
        const fs::path f = fs::path(folder) / "settings.db";
        {
            SqliteStore s(f, log);
            EXPECT_EQ(s.state(), SqliteStore::State::Saving);
            s.setInt("当前金币", 12);
        }
        EXPECT_TRUE(fs::is_regular_file(dir / folder / "settings.db"));
        EXPECT_EQ(SqliteStore(f, log).getInt("当前金币"), 12);
    }
    EXPECT_FALSE(fs::exists(dir / "inner")) << "file:inner opened as the folder inner";
    fs::current_path(started);
}
