// Score achievements: an entry registers on its first frame, reads its claimed flag from its own
// key, becomes claimable from the required score on (and stays so), and a claim is kept for good.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/run_fixture.h"
#include "rewards/achievement.h"

namespace {
class Achievements : public RunFixture {
protected:
    成就奖励& entry(const std::string& key, int score) {
        auto& e = world->createObject("成就" + key).addComponent<成就奖励>();
        e.m_编号 = key;
        e.m_所需分数 = score;
        e.m_关联奖励获取按钮 = world->createObject("领取按钮" + key);
        e.m_关联已领取提示 = world->createObject("已领取" + key);
        e.m_关联已领取提示->setActive(false);
        return e;
    }
    // A frame in which the controller feeds this score to every entry.
    void score(int s) {
        g->m_当前得分 = s;
        step();
    }
    static bool claimable(const 成就奖励& e) { return e.m_关联奖励获取按钮->activeSelf(); }
    static bool noted(const 成就奖励& e) { return e.m_关联已领取提示->activeSelf(); }
};
}  // namespace

TEST_F(Achievements, FromLockedToClaimableToClaimedForGood) {
    成就奖励& e = entry("成就_30", 30);
    step();
    ASSERT_EQ(g->m_成就奖励列表.size(), 1u);
    EXPECT_EQ(g->m_成就奖励列表[0].get(), &e);
    EXPECT_FALSE(claimable(e)) << "the first frame hides the button the scene showed";

    score(29);
    EXPECT_FALSE(claimable(e));
    score(30);
    EXPECT_TRUE(claimable(e)) << "the required score itself is enough";
    score(0);
    EXPECT_TRUE(claimable(e)) << "a new run's lower score keeps the button";

    e.领取();
    EXPECT_EQ(store().getInt("成就_30"), 1);
    EXPECT_TRUE(e.m_已领取);
    EXPECT_FALSE(claimable(e));
    EXPECT_TRUE(noted(e));
    score(500);
    EXPECT_FALSE(claimable(e)) << "a claimed entry never shows its button again";
}

TEST_F(Achievements, ALaunchStartsFromTheStoredFlagOfEachKey) {
    struct Case {
        int stored;
        bool claimed;
    };
    const Case cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    std::vector<成就奖励*> entries;
    for (int i = 0; const auto& c : cases) {
        const std::string key = "成就_" + std::to_string(i++);
        if (c.stored) store().setInt(key, c.stored);
        entries.push_back(&entry(key, 10));
    }
    step();
    score(10);
    for (size_t i = 0; i < entries.size(); ++i) {
        const 成就奖励& e = *entries[i];
        EXPECT_EQ(e.m_已领取, cases[i].claimed) << "stored " << cases[i].stored;
        EXPECT_EQ(noted(e), cases[i].claimed) << "stored " << cases[i].stored;
        EXPECT_EQ(claimable(e), !cases[i].claimed) << "stored " << cases[i].stored;
    }
}

TEST_F(Achievements, AClaimableEntryLeftUnclaimedStartsLockedNextLaunch) {
    成就奖励& before = entry("成就_10", 10);
    step();
    score(12);
    ASSERT_TRUE(claimable(before));
    EXPECT_EQ(store().getInt("成就_10"), 0) << "being claimable is not kept";
    // The next launch: a fresh entry over the same stored settings.
    world->destroy(before.object());
    g->m_成就奖励列表.clear();
    g->m_当前得分 = 0;
    成就奖励& after = entry("成就_10", 10);
    step();
    EXPECT_FALSE(claimable(after));
    EXPECT_FALSE(after.m_已领取);
    score(10);
    EXPECT_TRUE(claimable(after));
}
