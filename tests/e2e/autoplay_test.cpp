// Whole runs, headless, from launch through failure and back, with the real main scene.
#include <gtest/gtest.h>

#include <memory>

#include "game/scene_names.h"
#include "launch/analytics_setup.h"
#include "ball/ball.h"
#include "ball/spin.h"
#include "launch/autoplayer.h"
#include "game/controller.h"
#include "launch/game_world.h"
#include "launch/session.h"
#include "launch/options.h"
#include "support/seeded_game.h"
#include "platform/core/world.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/analytics_outbox.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_element.h"
#include "tower/plate.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

class WholeRun : public ::testing::Test {
protected:
    WholeRun() {
        w = seededGame(seededOptions(7), kDt);
        g = 主逻辑::m_唯一实例.get();
        bot = std::make_unique<Autoplayer>(*w);
    }
    ~WholeRun() override {
        w.reset();
        主逻辑::m_唯一实例.reset();
    }
    template <class F>
    bool playUntil(F done, float seconds) {
        for (int f = 0; f < int(seconds / kDt); ++f) {
            if (done()) return true;
            bot->act();
            w->step(kDt);
        }
        return done();
    }
    void click(const char* name) { w->find(name)->getComponent<Button>()->click(); }
    // The first visible trap segment of the current tower.
    SceneObject* someTrap() {
        for (const auto& p : g->m_生成层板列表)
            if (auto* o = p.ownerObject(); o && o->activeInHierarchy())
                for (auto* s : o->children())
                    if (s->compareTag(场景标签::层板陷阱) && s->activeInHierarchy()) return s;
        return nullptr;
    }
    std::unique_ptr<World> w;
    主逻辑* g = nullptr;
    std::unique_ptr<Autoplayer> bot;
};
}  // namespace

TEST_F(WholeRun, LaunchWaitsPausedBehindTheOverlay) {
    EXPECT_TRUE(g->暂停);
    EXPECT_TRUE(g->m_广告界面->activeSelf());
    EXPECT_FALSE(g->m_当前小球控制->object().activeSelf());
    EXPECT_FALSE(g->m_失败界面->isShown());
}

// Start, climb, touch a trap, look at the failure panel, restart on a fresh tower.
TEST_F(WholeRun, ClimbFailAndRestart) {
    ASSERT_TRUE(playUntil([&] { return !g->暂停; }, 5)) << "the overlay's play control starts a run";
    EXPECT_FALSE(g->m_广告界面->activeSelf());
    EXPECT_EQ(int(g->m_生成层板列表.size()), g->m_当前难度配置->总数() + 3);
    ASSERT_TRUE(playUntil([&] { return g->m_本次最高得分 >= 3; }, 120)) << "taps climb";

    SceneObject* trap = someTrap();
    ASSERT_NE(trap, nullptr);
    const auto before = w->service<AnalyticsOutbox>()->records().size();
    Contact c;
    c.other = trap;
    c.otherTag = trap->tag();
    c.otherParent = trap->parent();
    g->m_当前小球控制->onContact(c);
    EXPECT_TRUE(g->暂停);
    EXPECT_TRUE(g->m_失败界面->isShown());
    EXPECT_TRUE(g->m_继续游戏按钮->activeSelf());
    EXPECT_EQ(w->store().getInt("最高得分"), g->m_最高得分);
    EXPECT_GE(g->m_最高得分, 3);
    const auto records = w->service<AnalyticsOutbox>()->records();
    std::vector<std::string> failed;
    for (size_t i = before; i < records.size(); ++i)
        if (records[i].event == "游戏失败") failed.push_back(records[i].parameters.begin()->first);
    ASSERT_GE(failed.size(), 2u);
    EXPECT_EQ(failed.front(), "本次得分");
    EXPECT_EQ(failed.back(), "最高得分");

    const Ref<层控制> oldTop = g->m_生成层板列表.front();
    ASSERT_TRUE(playUntil([&] { return !g->暂停; }, 5)) << "the failure panel's restart control";
    EXPECT_FALSE(g->m_失败界面->isShown());
    EXPECT_FALSE(oldTop) << "the old tower is gone";
    EXPECT_LE(g->m_本次最高得分, 1) << "a fresh run counts no more than the layer it starts by";
}

// The gems the ball reaches pay once each: with the ball left where it is and the tower still,
// none pays again.
TEST_F(WholeRun, GemIsCollectedOncePayingItsCoins) {
    ASSERT_TRUE(playUntil([&] { return !g->暂停; }, 5));
    const int coins = g->m_金币;
    ASSERT_TRUE(playUntil([&] { return g->m_本次宝石数 >= 1; }, 240)) << "a gem on the way up";
    for (int f = 0; f < 6; ++f) w->step(kDt);  // a gem that flies in pays on arrival
    const int collected = g->m_本次宝石数;
    const int paid = g->m_金币;
    EXPECT_GT(paid, coins);
    EXPECT_EQ(w->store().getInt("当前金币"), paid);
    g->m_当前小球控制->object().getComponent<Rigidbody>()->useGravity = false;
    g->m_当前小球控制->object().getComponent<Rigidbody>()->setVelocity(Vec3(0));
    g->m_柱子自旋转->旋转速度 = 0;  // no other gem turns into reach
    for (int f = 0; f < 60; ++f) w->step(kDt);
    EXPECT_EQ(g->m_本次宝石数, collected);
    EXPECT_EQ(g->m_金币, paid);
}

// The whole run as the autoplayer plays it: past the safe layers the tower crumbles from the bottom
// up and the hazard rises, until the game itself ends the run; the failure panel waits, paused, and
// its restart control builds a fresh tower.
TEST_F(WholeRun, AutoplayerRunsUntilTheGameEndsItAndRestarts) {
    ASSERT_TRUE(playUntil([&] { return !g->暂停; }, 5));
    const Ref<层控制> firstTop = g->m_生成层板列表.front();
    ASSERT_TRUE(playUntil([&] { return g->m_本次破碎数 >= 1; }, 240)) << "climbs until the crumbling starts";
    EXPECT_GT(g->m_本次最高得分, 14);
    ASSERT_TRUE(playUntil([&] { return g->暂停; }, 480))
        << "the crumbling, the hazard or the top ends the run";
    const bool won = g->m_本次已过关;
    EXPECT_TRUE(won ? g->m_过关界面->isShown() : g->m_失败界面->isShown());
    EXPECT_GT(g->m_本次破碎数, 1);
    const int best = g->m_本次最高得分;
    for (int f = 0; f < 30; ++f) w->step(kDt);
    EXPECT_TRUE(g->暂停) << "the run stays over until the player acts";
    EXPECT_EQ(g->m_本次最高得分, best);

    ASSERT_TRUE(playUntil([&] { return !g->暂停; }, 5)) << "the panel's restart or replay control";
    EXPECT_FALSE(g->m_失败界面->isShown());
    EXPECT_FALSE(g->m_过关界面->isShown());
    EXPECT_FALSE(firstTop) << "the crumbled tower is gone";
    EXPECT_EQ(int(g->m_生成层板列表.size()), g->m_当前难度配置->总数() + 3);
    EXPECT_LE(g->m_本次最高得分, 1) << "a fresh run counts no more than the layer it starts by";
    EXPECT_EQ(g->m_本次破碎数, 0);
}

// The player with human limits, on its own: from the menu, through the pointer alone, it climbs.
TEST_F(WholeRun, TheHumanPlayerClimbsInAShortSeededRun) {
    Options o;
    o.humanPlayer = true;
    o.seed = 7;
    bot = makeAutoplayer(*w, o);
    ASSERT_TRUE(playUntil([&] { return !g->暂停; }, 10)) << "through the menu's play control";
    const float startY = g->m_当前小球控制->transform().position().y;
    ASSERT_TRUE(playUntil([&] { return g->m_本次最高得分 >= 4; }, 30)) << "climbs past its start";
    EXPECT_GT(g->m_当前小球控制->transform().position().y, startY + g->m_层高)
        << "stands at least a layer above where it started";
}
