// The timed gift against a settable wall clock: a first launch starts the period, the countdown
// rounds the seconds left, the gift is ready from the period's very end, a claim pays and restarts
// the wait, a claim time still to come counts as one made now, and a stored time that does not parse
// leaves the gift claimable instead of locking it for good.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/run_fixture.h"
#include "support/recording_store.h"
#include "platform/services/local_clock.h"
#include "platform/ui/button.h"
#include "rewards/daily_reward.h"

namespace {
LocalDateTime at(const char* text) {
    return *parseLocalDateTime(text);
}

class DailyGift : public RunFixture {
protected:
    DailyGift() {
        auto c = std::make_unique<SettableLocalClock>(at("2026-12-23 10:00:00"));
        clock = c.get();
        world->setService<LocalClock>(std::move(c));
        gift = &world->createObject("周期奖励").addComponent<周期奖励>();
        gift->m_奖励金额 = 10;
        gift->m_关联按钮 = world->createObject("宝箱").addComponent<Button>();
        gift->m_提示文本框 = world->createObject("宝箱提示").addComponent<Text>();
        gift->m_关联按钮->onClick.addListener([this] { gift->领取每天奖励(); });
    }
    // The state the player sees once the clock reads this many seconds after 10:00:00.
    void showAt(double seconds) {
        clock->set({at("2026-12-23 10:00:00").seconds + seconds});
        step();
    }
    [[nodiscard]] std::string hint() const { return gift->m_提示文本框->text; }
    [[nodiscard]] bool ready() const { return gift->m_关联按钮->interactable; }

    SettableLocalClock* clock = nullptr;
    周期奖励* gift = nullptr;
};
}  // namespace

TEST_F(DailyGift, FirstLaunchStartsThePeriodAndCountsDownToReady) {
    struct Case {
        double seconds;
        const char* hint;
        bool ready;
    };
    showAt(0);
    EXPECT_EQ(store().getString("上次周期领奖时间"), "2026-12-23 10:00:00");
    for (auto c :
         {Case{0, "100 s", false}, Case{0.5, "100 s", false}, Case{0.6, "99 s", false},
          Case{99.4, "1 s", false}, Case{99.5, "1 s", false}, Case{99.6, "0 s", false},
          Case{99.999, "0 s", false}, Case{100, "Receive gifts", true}, Case{5000, "Receive gifts", true}}) {
        showAt(c.seconds);
        EXPECT_EQ(hint(), c.hint) << c.seconds << " s after the launch";
        EXPECT_EQ(ready(), c.ready) << c.seconds << " s after the launch";
    }
    EXPECT_EQ(store().getString("上次周期领奖时间"), "2026-12-23 10:00:00") << "only a claim rewrites it";
}

TEST_F(DailyGift, AStoredClaimKeepsCountingAcrossALaunch) {
    store().setString("上次周期领奖时间", "2026-12-23 09:59:00");
    showAt(0);
    EXPECT_EQ(gift->上次周期领奖时间, "2026-12-23 09:59:00");
    EXPECT_EQ(hint(), "40 s") << "a new launch is waiting, whatever the last one took";
    showAt(40);
    EXPECT_TRUE(ready());
}

TEST_F(DailyGift, AClaimPaysOnceStoresTheTimeAndRestartsTheCountdown) {
    store().setString("上次周期领奖时间", "2026-12-23 10:00:00");
    showAt(150.7);
    ASSERT_TRUE(ready());
    g->m_金币 = 5;
    gift->m_关联按钮->click();
    EXPECT_EQ(g->m_金币, 15);
    EXPECT_EQ(store().getInt("当前金币"), 15);
    EXPECT_EQ(eventCount("领取奖励"), 1);
    EXPECT_EQ(hint(), "Received") << "no number until the next frame";
    EXPECT_FALSE(ready());
    EXPECT_EQ(store().getString("上次周期领奖时间"), "2026-12-23 10:02:30");
    EXPECT_EQ(gift->上次周期领奖时间, "2026-12-23 10:02:30");

    gift->m_关联按钮->click();
    EXPECT_EQ(g->m_金币, 15) << "the disabled button pays nothing";
    step();
    EXPECT_EQ(hint(), "Received 99 s") << "0.7 s have passed since the stored whole second";
    showAt(249.9);
    EXPECT_FALSE(ready());
    showAt(250);
    EXPECT_TRUE(ready()) << "a period after the stored whole second, 99.3 s after the claim itself";
}

// A claim time still to come (the clock set back after a claim, a hand-edited file) counts as a
// claim made now: the countdown never shows more than the period, and the gift is ready a period on.
TEST_F(DailyGift, AClaimTimeStillToComeCountsAsAClaimMadeNow) {
    for (const char* stored : {"2026-12-23 10:01:00", "2026-12-24 09:00:00", "9999-12-31 23:59:59"}) {
        SCOPED_TRACE(stored);
        store().setString("上次周期领奖时间", stored);
        gift->上次周期领奖时间 = stored;
        showAt(0);
        EXPECT_EQ(hint(), "100 s");
        EXPECT_EQ(store().getString("上次周期领奖时间"), "2026-12-23 10:00:00") << "stored as now";
        showAt(99);
        EXPECT_FALSE(ready());
        showAt(100);
        EXPECT_TRUE(ready());
    }
}

TEST_F(DailyGift, AStoredTimeThatDoesNotParseLeavesTheGiftClaimable) {
    store().setString("上次周期领奖时间", "23/12/2026 10:00");
    showAt(0);
    EXPECT_EQ(store().getString("上次周期领奖时间"), "23/12/2026 10:00") << "not empty, so kept";
    EXPECT_TRUE(ready());
    EXPECT_EQ(hint(), "Receive gifts");
    step(3);
    EXPECT_EQ(world->log().count(
                  "daily gift: stored claim time \"23/12/2026 10:00\" does not parse; the gift is due"),
              1);
    gift->m_关联按钮->click();
    EXPECT_EQ(store().getString("上次周期领奖时间"), "2026-12-23 10:00:00");
    showAt(1);
    EXPECT_EQ(hint(), "Received 99 s");
}

// A claim pays the coins and stores the claim time in one landing: a crash between them could pay
// the gift twice or swallow it.
TEST_F(DailyGift, AClaimLandsTheCoinsAndTheClaimTimeTogether) {
    auto recording = std::make_unique<RecordingStore>();
    RecordingStore& s = *recording;
    world->setStore(std::move(recording));
    showAt(0);
    showAt(double(gift->m_领奖周期));
    s.landings.clear();
    gift->m_关联按钮->click();
    ASSERT_EQ(s.landings.size(), 1u);
    EXPECT_EQ(s.landings[0], (std::set<std::string>{"当前金币", "上次周期领奖时间"}));
}
