// The main scene's rewards part: every achievement entry registers with a key of its own, the gift
// opens a period after the first launch and its chest pays and sends coins to the coin counter,
// and the achievements button opens its panel over the menu.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/scene_names.h"
#include "launch/analytics_setup.h"
#include "content/scene_parts.h"
#include "platform/audio/audio_source.h"
#include "platform/services/local_clock.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "rewards/achievement.h"
#include "rewards/coin_flight.h"
#include "rewards/daily_reward.h"
#include "support/main_scene_fixture.h"

namespace {
class RewardsScene : public MainSceneFixture {
protected:
    RewardsScene() {
        auto c = std::make_unique<SettableLocalClock>(*parseLocalDateTime("2026-12-23 10:00:00"));
        clock = c.get();
        world->setService<LocalClock>(std::move(c));
        loadMainScene();
    }
    SettableLocalClock* clock = nullptr;
};
}  // namespace

TEST_F(RewardsScene, EveryAchievementRegistersUnderAKeyOfItsOwn) {
    ASSERT_GE(g->m_成就奖励列表.size(), 3u);
    const std::set<std::string> gameKeys{"首次运行", "当前金币",     "最高得分",        "新手",
                                         "当前关卡", "最高通关关卡", "上次周期领奖时间"};
    std::set<std::string> keys;
    for (const auto& e : g->m_成就奖励列表) {
        EXPECT_FALSE(e->m_编号.empty());
        EXPECT_TRUE(keys.insert(e->m_编号).second) << e->m_编号 << " is used twice";
        EXPECT_EQ(gameKeys.count(e->m_编号), 0u) << e->m_编号;
        EXPECT_NE(e->m_编号.rfind("商品状态", 0), 0u) << e->m_编号;
        EXPECT_FALSE(e->m_关联奖励获取按钮->activeSelf());
    }
}

TEST_F(RewardsScene, TheChestOpensAPeriodAfterLaunchAndSendsCoinsToTheCounter) {
    auto& gift = named<周期奖励>("周期奖励");
    Button& chest = *gift.m_关联按钮;
    EXPECT_FALSE(chest.interactable);
    chest.click();
    EXPECT_EQ(g->m_金币, 0);

    clock->advance(gift.m_领奖周期);
    step();
    ASSERT_TRUE(chest.interactable);
    const int plays = g->m_目标跟随1->m_到达音效->playCount();
    chest.click();
    EXPECT_EQ(g->m_金币, gift.m_奖励金额);
    EXPECT_EQ(g->m_金币文本->text, std::to_string(gift.m_奖励金额));
    step(120);
    EXPECT_EQ(g->m_目标跟随1->m_到达音效->playCount(), plays + 3) << "three coins reached the counter";
    EXPECT_FALSE(chest.interactable);
}

TEST_F(RewardsScene, TheAchievementsButtonOpensThePanelAndItsCrossClosesIt) {
    auto& panel = *world->find("奖励入口")->findChild("成就按钮")->getComponent<Button>();
    SceneObject* achievements = nullptr;
    world->forEachObject([&](SceneObject& o) {
        if (o.name() == 界面组::成就面板) achievements = &o;
    });
    ASSERT_NE(achievements, nullptr);
    auto& element = *achievements->getComponent<UIElement>();
    EXPECT_FALSE(element.isShown());
    panel.click();
    step(20);
    EXPECT_TRUE(element.isShown());
    achievements->findChild("成就关闭")->getComponent<Button>()->click();
    step(20);
    EXPECT_FALSE(element.isVisible());
}

// The achievement panel tells reached from locked goals at a glance: a claimed and a claimable
// goal have a gold star, the goals not yet reached a dim one.
TEST_F(RewardsScene, AchievementStarsShowWhichGoalsAreReached) {
    g->m_当前得分 = 35;  // this run reached 30 layers
    named<Button>("成就按钮").click();
    step(20);
    world->find("成就10")->findChild("领取按钮")->getComponent<Button>()->click();  // 10 is claimed
    step(2);
    ASSERT_TRUE(world->find("成就10")->findChild("已领取提示")->activeSelf());
    struct Case {
        const char* row;
        bool reached;
    };
    const Case cases[]{{"成就10", true}, {"成就30", true}, {"成就50", false}, {"成就100", false}};
    for (const auto& c : cases) {
        SceneObject* row = world->find(c.row);
        ASSERT_NE(row, nullptr) << c.row;
        const Color star = row->findChild("成就图标")->getComponent<Image>()->color;
        const float brightness = (star.r + star.g + star.b) / 3;
        if (c.reached)
            EXPECT_GT(brightness, 0.6f) << c.row << " is reached: a bright gold star";
        else
            EXPECT_LT(brightness, 0.4f) << c.row << " is locked: a dim star";
    }
}
