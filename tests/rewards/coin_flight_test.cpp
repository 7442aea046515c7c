// The coin flight: three clones start on a diagonal from the start point, fly at the template's
// speed, and each one that comes within 0.06 x speed of the target lands on it, hides and plays
// the arrival sound once; a long frame can carry a coin past the target and back.
#include <gtest/gtest.h>

#include <vector>

#include "game/run_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/rect_transform.h"
#include "rewards/coin_flight.h"

namespace {
class CoinFlight : public RunFixture {
protected:
    CoinFlight() {
        layer = &world->createObject("金币飞行层");
        layer->transform().setPosition({10, 20, 0});
        SceneObject& t = world->createObject("目标", layer);
        target = &t.addComponent<RectTransform>();
        t.transform().setPosition({310, 320, 0});
        sound = &world->createObject("金币音效").addComponent<AudioSource>();
        SceneObject& coin = world->createObject("飞行金币", layer);
        coin.addComponent<RectTransform>();
        auto& f = coin.addComponent<目标跟随2D>();
        f.m_目标 = *target;
        f.m_到达音效 = *sound;
        f.m_移动速度 = 100;
        coin.setActive(false);
        g->m_目标跟随1 = f;
        start = &world->createObject("起点");
        step();
    }
    // The followers under the layer other than the template, in clone order.
    std::vector<目标跟随2D*> clones() {
        std::vector<目标跟随2D*> out;
        for (SceneObject* ch : layer->children())
            if (auto* f = ch->getComponent<目标跟随2D>(); f && f != g->m_目标跟随1.get()) out.push_back(f);
        return out;
    }
    void launchFrom(Vec3 p) {
        start->transform().setPosition(p);
        g->播放金币飞过动画(*start);
    }

    SceneObject* layer = nullptr;
    SceneObject* start = nullptr;
    RectTransform* target = nullptr;
    AudioSource* sound = nullptr;
};
}  // namespace

TEST_F(CoinFlight, ThreeCoinsStartOnADiagonalUnderTheTemplatesParent) {
    launchFrom({10, 20, 0});
    const auto coins = clones();
    ASSERT_EQ(coins.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Vec3 p = coins[i]->transform().position();
        EXPECT_FLOAT_EQ(p.x, 10 + 100.0f * float(i));
        EXPECT_FLOAT_EQ(p.y, 20 + 100.0f * float(i));
        EXPECT_TRUE(coins[i]->object().activeSelf());
        EXPECT_FALSE(coins[i]->m_到达目标);
        EXPECT_EQ(coins[i]->m_目标.get(), target) << "clones keep the template's target";
        // The canvas draws the coin where its transform is, in its layer's plane.
        const Vec2 drawn = coins[i]->object().getComponent<RectTransform>()->anchoredPosition;
        EXPECT_FLOAT_EQ(drawn.x, 100.0f * float(i));
        EXPECT_FLOAT_EQ(drawn.y, 100.0f * float(i));
    }
    EXPECT_FALSE(g->m_目标跟随1->object().activeSelf()) << "the template stays hidden";
    launchFrom({10, 20, 0});
    EXPECT_EQ(clones().size(), 6u) << "each call clones anew";
}

TEST_F(CoinFlight, TheNearestCoinArrivesFirstAndEachPlaysTheSoundOnce) {
    launchFrom({10, 20, 0});
    const auto coins = clones();
    std::vector<int> arrivals;  // coin index, in arrival order
    for (int frame = 0; frame < 400 && arrivals.size() < 3; ++frame) {
        step();
        for (int i = 0; i < 3; ++i)
            if (coins[i]->m_到达目标 && std::find(arrivals.begin(), arrivals.end(), i) == arrivals.end())
                arrivals.push_back(i);
        EXPECT_EQ(sound->playCount(), int(arrivals.size())) << "frame " << frame;
    }
    EXPECT_EQ(arrivals, (std::vector<int>{2, 1, 0}));
    for (auto* c : coins) {
        EXPECT_FALSE(c->object().activeSelf());
        EXPECT_EQ(c->transform().position(), Vec3(310, 320, 0));
    }
    step(10);
    EXPECT_EQ(sound->playCount(), 3);
}

TEST_F(CoinFlight, ACoinStartingWithinReachArrivesOnItsFirstFrame) {
    launchFrom({310 - 5.9f, 320, 0});  // 0.06 x speed is 6
    step();
    const auto coins = clones();
    EXPECT_TRUE(coins[0]->m_到达目标);
    EXPECT_EQ(coins[0]->transform().position(), Vec3(310, 320, 0));
    EXPECT_FALSE(coins[0]->object().activeSelf());
    EXPECT_FALSE(coins[1]->m_到达目标);
    EXPECT_EQ(sound->playCount(), 1);
}

TEST_F(CoinFlight, ALongFrameCarriesACoinPastTheTargetAndItTurnsBack) {
    launchFrom({310 - 30, 320, 0});
    目标跟随2D& coin = *clones()[0];
    step(1, 0.2f);  // a step of 20: 10 short
    EXPECT_NEAR(coin.transform().position().x, 300, 1e-3f);
    step(1, 0.2f);  // another 20: 10 past
    EXPECT_NEAR(coin.transform().position().x, 320, 1e-3f);
    EXPECT_FALSE(coin.m_到达目标);
    step(1, 0.02f);  // back towards it
    EXPECT_NEAR(coin.transform().position().x, 318, 1e-3f);
    step(5, 0.02f);
    EXPECT_TRUE(coin.m_到达目标);
    EXPECT_EQ(sound->playCount(), 1);
}
