// The recorder configures both clients on its first frame and sends every event to the attribution
// client, then the social client, at once; a repeated parameter name sends nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "launch/analytics_setup.h"
#include "analytics/event_recorder.h"
#include "launch/outbox_report.h"
#include "platform/services/analytics_outbox.h"
#include "platform/services/attribution_client.h"
#include "platform/services/outbox_attribution_client.h"
#include "platform/services/outbox_social_client.h"
#include "platform/services/social_client.h"
#include "platform/store/sqlite/sqlite_store.h"
#include "support/world_fixture.h"
#include "support/scratch_path.h"

namespace {
// Installs the analytics services before the recorder exists, then runs one step, so every test
// body starts after the recorder's first frame with both clients configured. The world owns the
// recorder; the pointer here is only a shortcut to it.
class RecorderTest : public WorldFixture {
protected:
    void SetUp() override {
        installAnalytics(*world);
        recorder = &world->createObject("事件记录管理器").addComponent<事件记录管理器>();
        step();
    }
    // Returns a copy of the records so far, so a test must call it again after sending another
    // event.
    std::vector<AnalyticsRecord> sent() const { return world->service<AnalyticsOutbox>()->records(); }
    事件记录管理器* recorder = nullptr;
};
using Params = std::map<std::string, std::string>;
}  // namespace

// The names are spelled out by hand because they are what the clients receive as event names: a
// renamed value fails here.
TEST(EventName, IsTheValuesName) {
    const std::pair<事件类型, const char*> cases[]{
        {事件类型::启动, "启动"},         {事件类型::支付, "支付"},         {事件类型::购买小球, "购买小球"},
        {事件类型::切换小球, "切换小球"}, {事件类型::领取奖励, "领取奖励"}, {事件类型::游戏失败, "游戏失败"},
        {事件类型::任意, "任意"},         {事件类型::成功过关, "成功过关"}};
    for (auto [type, name] : cases) EXPECT_EQ(事件名称(type), name);
}

TEST_F(RecorderTest, FirstFrameConfiguresBothClientsWithoutLoggingTheKey) {
    // These casts are unchecked and hold only while installAnalytics provides the outbox versions
    // of both clients.
    auto& attribution = static_cast<OutboxAttributionClient&>(*world->service<AttributionClient>());
    auto& social = static_cast<OutboxSocialClient&>(*world->service<SocialClient>());
    EXPECT_TRUE(attribution.hasDevKey());
    EXPECT_EQ(attribution.appId(), 事件记录管理器::kAppId);
    EXPECT_EQ(attribution.callbackObject(), AttributionClient::kCallbackObjectName);
    EXPECT_EQ(attribution.initCount(), 1);
    EXPECT_EQ(social.initCount(), 1);
    // Compares lengths only, so a failure prints two numbers and not the values.
    EXPECT_EQ(recorder->Attr_DevKey.size(), 22u);
    EXPECT_EQ(recorder->Social_ID.size(), 16u);
    for (const auto& l : world->log().lines())
        EXPECT_EQ(l.text.find(recorder->Attr_DevKey), std::string::npos);
    EXPECT_TRUE(sent().empty()) << "configuration is not an event";
}

// Two events to two clients make four records: 0 and 1 carry the run's score, 2 and 3 the record,
// with attribution first in each pair.
TEST_F(RecorderTest, FailureSendsRunScoreToBothThenRecordToBoth) {
    recorder->记录通用事件(事件类型::游戏失败, {双字符串("本次得分", "7")});
    recorder->记录通用事件(事件类型::游戏失败, {双字符串("最高得分", "30")});
    const auto r = sent();
    // Stops the test on a wrong count, since the loop below reads four entries by index.
    ASSERT_EQ(r.size(), 4u);
    const std::pair<const char*, Params> expected[]{{"attribution", {{"本次得分", "7"}}},
                                                    {"social", {{"本次得分", "7"}}},
                                                    {"attribution", {{"最高得分", "30"}}},
                                                    {"social", {{"最高得分", "30"}}}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i].client, expected[i].first) << i;
        EXPECT_EQ(r[i].event, "游戏失败") << i;
        EXPECT_EQ(r[i].parameters, expected[i].second) << i;
    }
}

// An event without parameters is still sent, once to each client.
TEST_F(RecorderTest, EmptyParametersSendTheNameWithEmptyMaps) {
    recorder->记录通用事件(事件类型::任意, {});
    const auto r = sent();
    ASSERT_EQ(r.size(), 2u);
    for (const auto& e : r) {
        EXPECT_EQ(e.event, "任意");
        EXPECT_TRUE(e.parameters.empty());
    }
}

// The two values differ, but the shared name alone is enough to refuse the whole event before
// either client gets it.
TEST_F(RecorderTest, RepeatedParameterNameSendsToNeither) {
    recorder->记录通用事件(事件类型::购买小球, {双字符串("小球编号", "西瓜"), 双字符串("小球编号", "南瓜")});
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(world->log().contains("analytics: event 购买小球 not sent: parameter \"小球编号\" repeats"));
    // The same name used once now passes, which shows that a refusal leaves nothing behind that
    // blocks later events.
    recorder->记录通用事件(事件类型::购买小球, {双字符串("小球编号", "西瓜")});
    EXPECT_EQ(sent().size(), 2u) << "the next event goes out as usual";
}

TEST_F(RecorderTest, OutboxReportPrintsOneLinePerSend) {
    recorder->记录通用事件(事件类型::领取奖励, {双字符串("奖励金额", "100")});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(printEventOutbox(*world), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The time depends on the clock, so the expected text takes it from the records, each line
    // from its own send.
    const std::string time = sent()[0].localTime;
    EXPECT_EQ(out, "attribution\t领取奖励\t{\"奖励金额\":\"100\"}\t" + time + "\n" +
                       "social\t领取奖励\t{\"奖励金额\":\"100\"}\t" + sent()[1].localTime + "\n");
}

// Clients that write down every call in one list, to see the order the recorder makes them in.
using Calls = std::vector<std::string>;
// Appends to a list owned by the test and shared with the social client, so the order between the
// two clients can be checked as well as the order within each.
class LoggingAttribution final : public AttributionClient {
public:
    explicit LoggingAttribution(Calls& c) : calls(c) {}
    void setDevKey(const std::string& k) override { calls.push_back("attribution key " + k); }
    void setAppId(const std::string& id) override { calls.push_back("attribution app " + id); }
    void init(const std::string& k, const std::string& object) override {
        calls.push_back("attribution init " + k + " " + object);
    }
    void trackEvent(const std::string& name, const std::map<std::string, std::string>& v) override {
        // Writes the number of parameters, not their contents: one pair gives "attribution 切换小球
        // 1".
        calls.push_back("attribution " + name + " " + std::to_string(v.size()));
    }
    Calls& calls;
};
class LoggingSocial final : public SocialClient {
public:
    explicit LoggingSocial(Calls& c) : calls(c) {}
    // Drops both callbacks, so the recorder's calls must not depend on either being answered.
    void init(InitComplete, VisibilityChanged) override { calls.push_back("social init"); }
    void logAppEvent(const std::string& name, std::optional<float> sum,
                     const std::map<std::string, std::string>& v) override {
        // The " sum" ending appears only when a sum is passed, so an expected line without it also
        // checks that none was.
        calls.push_back("social " + name + " " + std::to_string(v.size()) + (sum ? " sum" : ""));
    }
    Calls& calls;
};

// Adds no set-up of its own: each test must put its clients in place before the step that
// configures them.
class RecorderCallOrder : public WorldFixture {};

TEST_F(RecorderCallOrder, ConfiguresThenSendsAttributionFirst) {
    Calls calls;
    world->setService<AttributionClient>(std::make_unique<LoggingAttribution>(calls));
    world->setService<SocialClient>(std::make_unique<LoggingSocial>(calls));
    auto& r = world->createObject("事件记录管理器").addComponent<事件记录管理器>();
    // Set before the step, because the key is handed over on the recorder's first frame.
    r.Attr_DevKey = "scene-key";
    step();
    r.记录通用事件(事件类型::切换小球, {双字符串("小球编号", "3")});
    const std::string app = 事件记录管理器::kAppId;
    const std::string callbacks = AttributionClient::kCallbackObjectName;
    // Compares the whole list, so an extra, missing or swapped call fails the test.
    EXPECT_EQ(calls, (Calls{"attribution key scene-key", "attribution app " + app,
                            "attribution init scene-key " + callbacks, "social init",
                            "attribution 切换小球 1", "social 切换小球 1"}));
}

TEST_F(RecorderCallOrder, ASettingReplacesTheShippedKeyAndIsNeverLogged) {
    Calls calls;
    world->setService<AttributionClient>(std::make_unique<LoggingAttribution>(calls));
    world->setService<SocialClient>(std::make_unique<LoggingSocial>(calls));
    // Stored before the recorder's first frame, which is when the key is chosen.
    store().setString(事件记录管理器::kDevKeySetting, "deployed-key");
    world->createObject("事件记录管理器").addComponent<事件记录管理器>();
    step();
    // Guards the read of calls[0] below.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "attribution key deployed-key");
    for (const auto& line : world->log().lines())
        EXPECT_EQ(line.text.find("deployed-key"), std::string::npos);
}

class RecorderWithoutClients : public WorldFixture {};

// Installs no clients on purpose. The first frame and two events together leave a single log line,
// so the message must not repeat with each event.
TEST_F(RecorderWithoutClients, LogsOneLineAndRecordsNothing) {
    auto& r = world->createObject("事件记录管理器").addComponent<事件记录管理器>();
    step();
    r.记录通用事件(事件类型::启动, {双字符串("启动", "启动")});
    r.记录通用事件(事件类型::启动, {双字符串("启动", "启动")});
    EXPECT_EQ(world->log().lines().size(), 1u);
    EXPECT_EQ(world->service<AnalyticsOutbox>(), nullptr);
}

// Runs two worlds one after the other on the same settings file: the first sends an event, and the
// second only prints what it finds there.
TEST(AnalyticsInstall, SqliteStoreKeepsTheOutboxInItsFileAcrossLaunches) {
    namespace fs = std::filesystem;
    const fs::path dir = scratchPath("analytics-install");
    // Clears what an earlier run may have left, so the first line printed can only come from this
    // test.
    fs::remove_all(dir);
    // Imitates a fresh process: the class-wide controller reference would otherwise carry over
    // between worlds. The store is set before installAnalytics so that the outbox can be kept in
    // it.
    auto launch = [&] {
        主逻辑::m_唯一实例.reset();
        auto w = std::make_unique<World>();
        w->setStore(std::make_unique<SqliteStore>(dir / "settings.db", w->log()));
        installAnalytics(*w);
        return w;
    };
    {
        // The inner block destroys this world before the second launch, so the event can reach the
        // new one only through the file.
        auto w = launch();
        auto& r = w->createObject("事件记录管理器").addComponent<事件记录管理器>();
        w->step(0.02f);
        r.记录通用事件(事件类型::启动, {双字符串("启动", "启动")});
    }
    auto w = launch();
    ::testing::internal::CaptureStdout();
    printEventOutbox(*w);
    const std::string out = ::testing::internal::GetCapturedStdout();
    fs::remove_all(dir);
    // rfind from position 0 tests for a prefix, which leaves the time after the last tab
    // unchecked.
    EXPECT_EQ(out.rfind("attribution\t启动\t{\"启动\":\"启动\"}\t", 0), 0u) << out;
    // The leading newline ties the match to the start of a line.
    EXPECT_NE(out.find("\nsocial\t启动\t"), std::string::npos) << out;
}
