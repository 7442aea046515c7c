// Coin rewards: the balance, its text and the stored balance follow every payment, and the event
// reports the amount received, not the new balance.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/run_fixture.h"

class Coins : public RunFixture {};

TEST_F(Coins, ARewardRaisesTheBalanceStoresItAndReportsTheAmount) {
    struct Case {
        int before, amount, after;
    };
    step();
    for (auto c : {Case{10, 7, 17}, Case{17, 0, 17}, Case{0, 20, 20}}) {
        g->m_金币 = c.before;
        store().setInt("当前金币", -1);
        analytics->events.clear();
        g->领取奖励(c.amount);
        EXPECT_EQ(g->m_金币, c.after) << "amount " << c.amount;
        EXPECT_EQ(g->m_金币文本->text, std::to_string(c.after));
        EXPECT_EQ(store().getInt("当前金币"), c.after) << "written even for nothing received";
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events[0].name, "领取奖励");
        EXPECT_EQ(analytics->events[0].values,
                  (std::map<std::string, std::string>{{"奖励金额", std::to_string(c.amount)}}));
    }
}

// A balance near the 32-bit limit stays at the limit: wrapping would turn it into a debt.
TEST_F(Coins, ARewardPastTheLimitStopsAtTheLimit) {
    struct Case {
        int before, amount, after;
    };
    step();
    for (auto c : {Case{INT32_MAX - 5, 10, INT32_MAX}, Case{INT32_MAX, INT32_MAX, INT32_MAX},
                   Case{INT32_MAX - 5, 5, INT32_MAX}}) {
        g->m_金币 = c.before;
        g->领取奖励(c.amount);
        EXPECT_EQ(g->m_金币, c.after) << c.before << " + " << c.amount;
        EXPECT_EQ(store().getInt("当前金币"), c.after);
    }
}
