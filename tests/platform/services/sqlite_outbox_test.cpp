// The SQLite outbox keeps every send across a reopen of the settings file, in send order.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/services/outbox_attribution_client.h"
#include "platform/services/outbox_social_client.h"
#include "platform/services/sqlite/sqlite_outbox.h"
#include "platform/store/sqlite/sqlite_store.h"
#include "support/scratch_path.h"

namespace fs = std::filesystem;

namespace {
class SqliteOutboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a folder named after itself, so no two tests in this fixture open the
        // same settings.db.
        dir = scratchPath("outbox-" +
                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that died before TearDown may have left its database here, and its old rows would
        // upset the record counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    Log log;
};
}  // namespace

TEST_F(SqliteOutboxTest, EventsSurviveAReopenInSendOrder) {
    {
        // The inner scope ends the first session: the outbox, declared after the store whose
        // database it uses, is destroyed before it, and the file is closed by the time the second
        // store opens it.
        SqliteStore store(dir / "settings.db", log);
        SqliteOutbox outbox(store.database(), log);
        OutboxAttributionClient attribution(outbox);
        OutboxSocialClient social(outbox);
        attribution.trackEvent("游戏失败", {{"本次得分", "12"}});
        social.logAppEvent("游戏失败", std::nullopt, {{"本次得分", "12"}});
        attribution.trackEvent("启动", {});
        store.setInt("最高得分", 12);  // settings and outbox share the file
    }
    SqliteStore store(dir / "settings.db", log);
    SqliteOutbox outbox(store.database(), log);
    const auto r = outbox.records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].client, "attribution");
    EXPECT_EQ(r[1].client, "social");
    EXPECT_EQ(r[1].event, "游戏失败");
    // The std::nullopt passed to logAppEvent adds no entry of its own: the map holds just the one
    // pair that was given.
    EXPECT_EQ(r[1].parameters, (std::map<std::string, std::string>{{"本次得分", "12"}}));
    EXPECT_EQ(r[1].parametersJson(), R"({"本次得分":"12"})");
    EXPECT_EQ(r[2].parametersJson(), "{}");
    // Nineteen characters is the length of a local time written as "1970-01-01 00:00:00".
    EXPECT_EQ(r[2].localTime.size(), 19u) << r[2].localTime;
    EXPECT_EQ(store.getInt("最高得分"), 12);
    // One log serves both sessions, so this covers the first opening and its writes as well as the
    // reopen.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqliteOutboxTest, ParametersAreDataNeverSql) {
    SqliteStore store(dir / "settings.db", log);
    SqliteOutbox outbox(store.database(), log);
    OutboxAttributionClient attribution(outbox);
    // The quote in the event name would end a string literal if the name were pasted into the
    // statement, and the rest would run as SQL. The parameter's key and value hold a double quote,
    // a backslash and a newline, which JSON must escape, so they also check that the map is read
    // back exactly.
    attribution.trackEvent("x'); DROP TABLE analytics_outbox; --", {{"\"", "'\\\n"}});
    const auto r = outbox.records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].event, "x'); DROP TABLE analytics_outbox; --");
    EXPECT_EQ(r[0].parameters.at("\""), "'\\\n");
}

// An outbox that is never delivered keeps only its newest rows, in send order, across a reopen.
TEST_F(SqliteOutboxTest, KeepsOnlyTheNewestRows) {
    {
        SqliteStore store(dir / "settings.db", log);
        // With room for 5, twelve sends push out the oldest seven, e1 to e7, and leave e8 to e12.
        SqliteOutbox outbox(store.database(), log, 5);
        for (int i = 1; i <= 12; ++i) outbox.append({"social", "e" + std::to_string(i), {}, "t"});
    }
    SqliteStore store(dir / "settings.db", log);
    // The same limit is given again on reopening, so the five rows found are those the first
    // session kept.
    SqliteOutbox outbox(store.database(), log, 5);
    std::vector<std::string> events;
    outbox.forEachRecord([&](const AnalyticsRecord& r) { events.push_back(r.event); });
    EXPECT_EQ(events, (std::vector<std::string>{"e8", "e9", "e10", "e11", "e12"}));
}
