// The SQLite settings store keeps what was written and survives a damaged file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite/sqlite_store.h"

namespace fs = std::filesystem;

namespace {
class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("towerhop-store-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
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
        out << "this is not a database, just some bytes that a crash might have left";
    }
    SqliteStore s(file, log);
    ASSERT_FALSE(s.movedAside().empty());
    EXPECT_TRUE(fs::exists(s.movedAside())) << "the damaged file is kept";
    EXPECT_EQ(s.getInt("最高得分"), 0);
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
