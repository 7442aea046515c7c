// The main scene's UI part: the control panel's tabs come up on the first frame, the tab toggles
// switch pages, the level and settings controls reach the controller, and the notice starts hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "launch/analytics_setup.h"
#include "content/scene_parts.h"
#include "localisation/localisation_control.h"
#include "localisation/text_by_key.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_element.h"
#include "platform/services/analytics_outbox.h"
#include "support/main_scene_fixture.h"
#include "tower/difficulty.h"
#include "ui/tab_manager.h"
#include "ui/timed_notice.h"

namespace {
class ControlPanelTest : public MainSceneFixture {
protected:
    ControlPanelTest() { loadMainScene(); }
};
}  // namespace

TEST_F(ControlPanelTest, FirstFrameShowsThePlayTabAndTheTexts) {
    ASSERT_NE(g, nullptr);
    auto& tabs = *g->m_控制面板切换管理;
    EXPECT_TRUE(tabs.m_切换按钮列表[0]->isOn());
    EXPECT_TRUE(tabs.m_切换UIE列表[0]->isShown());
    EXPECT_FALSE(tabs.m_切换UIE列表[1]->isShown());
    EXPECT_EQ(g->m_当前语言本地化控制->m_当前动态语言配置["本次得分"], "Score: ");
    EXPECT_EQ(named<Text>("开始游戏按钮文字").text, "Play");
    EXPECT_FALSE(g->m_通用提示框->m_关联UIE->isVisible());
    EXPECT_FALSE(world->service<AnalyticsOutbox>()->records().empty()) << "the launch event went out";
}

TEST_F(ControlPanelTest, TabTogglesSwitchPagesOneAtATime) {
    auto& tabs = *g->m_控制面板切换管理;
    tabs.m_切换按钮列表[1]->click();
    step(20);
    EXPECT_FALSE(tabs.m_切换按钮列表[0]->isOn());
    EXPECT_FALSE(tabs.m_切换UIE列表[0]->isVisible());
    EXPECT_TRUE(tabs.m_切换UIE列表[1]->isVisible());
    tabs.切换到指定面板(0);
    step(20);
    EXPECT_TRUE(tabs.m_切换UIE列表[0]->isVisible());
    EXPECT_FALSE(tabs.m_切换UIE列表[1]->isVisible());
}

TEST_F(ControlPanelTest, ControlsReachTheController) {
    store().setInt("最高通关关卡", 5);
    named<Button>("下一关按钮").click();
    named<Button>("下一关按钮").click();
    named<Button>("上一关按钮").click();
    EXPECT_EQ(g->m_关卡文本选关->text, "2");

    g->m_控制面板切换管理->切换到指定面板(1);
    step(20);
    named<Toggle>("背景音乐开关").click();
    EXPECT_FALSE(g->m_背景音乐->enabled);
    named<Button>("帧率30").click();
    EXPECT_EQ(world->screen().targetFrameRate(), 30);
    named<Button>("分辨率720").click();
    EXPECT_EQ(g->m_当前分辨率文本->text, "720P");
    EXPECT_EQ(world->screen().resolutionWidth(), 720);
}

TEST_F(ControlPanelTest, NoticeShowsForFiveSeconds) {
    g->m_通用提示框->显示(1);
    step(10);
    EXPECT_TRUE(g->m_通用提示框->m_关联UIE->isVisible());
    step(300);
    EXPECT_FALSE(g->m_通用提示框->m_关联UIE->isVisible());
}

// Every Chinese word the menus and panels place in a text, hidden ones included, takes it from the
// static table: the text carries a text-by-key whose key the table holds. Texts the game fills at
// run time (score, failure title) start empty or with digits and are not scene words.
TEST_F(ControlPanelTest, EveryPanelWordInChineseComesFromTheStaticTable) {
    const auto& table = g->m_当前语言本地化控制->m_当前语言配置;
    for (SceneObject* root : {&g->m_控制面板->object(), &g->m_通用提示框->m_关联UIE->object(),
                              g->m_广告界面.get(), &g->m_失败界面->object()}) {
        std::vector<Text*> texts;
        root->getComponentsInChildren(texts, true);
        for (const Text* t : texts) {
            if (t->text.empty() || static_cast<unsigned char>(t->text[0]) < 0x80) continue;
            std::vector<多语言扩展*> keys;
            t->object().getComponents(keys);
            const bool linked = std::any_of(keys.begin(), keys.end(), [&](const 多语言扩展* k) {
                return k->m_关联Text.get() == t && table.contains(k->m_文本Key);
            });
            EXPECT_TRUE(linked) << root->name() << ": " << t->object().name() << " shows \"" << t->text
                                << "\" without a static-table key";
        }
    }
}

// The bar between the level badges is the progress of the level about to be played: empty on a
// first launch, the last run's climb while that level stays chosen, empty again for another level
// and at the start of every run.
TEST_F(ControlPanelTest, ProgressBarShowsTheChosenLevelsClimbOnly) {
    const auto width = [&] { return g->m_进度条->size().x; };
    EXPECT_FLOAT_EQ(width(), 0) << "no level played yet";
    store().setInt("最高通关关卡", 5);
    g->重新游戏();
    g->m_本次最高得分 = g->m_当前难度配置->总数() / 2;
    g->得分刷新();
    EXPECT_FLOAT_EQ(width(), 240) << "half the tower climbed";
    named<Button>("上一关按钮").click();
    EXPECT_FLOAT_EQ(width(), 240) << "level 1 is still the one chosen";
    named<Button>("下一关按钮").click();
    EXPECT_FLOAT_EQ(width(), 0) << "level 2 has not been played";
    g->m_本次最高得分 = 7;
    g->重新游戏();
    EXPECT_FLOAT_EQ(width(), 0) << "a new run starts from nothing";
}
