// One language on screen: a walk over every panel finds, in Chinese, no English word and, in
// English, no Chinese character; in neither language does a table key show instead of its text.
// The language control stores the choice and rebuilds the scene in the other language.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/scene_names.h"
#include "localisation/language_choice.h"
#include "localisation/localisation_control.h"
#include "platform/services/analytics_outbox.h"
#include "platform/ui/toggle.h"
#include "rewards/shop_item.h"
#include "tower/plate.h"
#include "support/language_scan.h"
#include "support/panel_walk.h"

namespace {
class LanguageWalk : public PanelWalk {
protected:
    // Launch events in the analytics outbox (one record per analytics service).
    int launchRecords() const {
        int n = 0;
        for (const auto& r : world->service<AnalyticsOutbox>()->records()) n += r.event == "启动";
        return n;
    }

    // Keys whose text differs from the key itself: showing one of them means a lookup was missed.
    std::set<std::string> keysThatAreNotTexts() const {
        const auto& l = *g->m_当前语言本地化控制;
        std::set<std::string> keys;
        for (const auto* table : {&l.m_当前语言配置, &l.m_当前动态语言配置})
            for (const auto& [k, v] : *table)
                if (k != v) keys.insert(k);
        for (const char* k : {"失败提示", "破碎间隔", "能量属性", "关卡锁定", "倒计时"}) keys.insert(k);
        return keys;
    }

    void expectOneLanguage(const std::string& language) {
        const std::set<std::string> keys = keysThatAreNotTexts();
        for (const auto& s : seen) {
            const std::string where = s.stop + ", " + s.object->name() + ": \"" + s.text + "\"";
            if (language == 语言选择::k中文)
                EXPECT_EQ(language_scan::latinWord(s.text), "") << where;
            else
                EXPECT_FALSE(language_scan::hasHan(s.text)) << where;
            EXPECT_EQ(keys.count(s.text), 0u) << "a key shown as a text at " << where;
        }
    }
};
}  // namespace

TEST_F(LanguageWalk, EveryPanelSpeaksChineseOnly) {
    walkIn("中文");
    EXPECT_EQ(g->m_当前语言本地化控制->m_当前语言, "中文");
    expectOneLanguage("中文");
    EXPECT_EQ(panelsShown, allPanels()) << "the walk visits every panel";
    EXPECT_GT(seen.size(), 40u);
}

// A switch relabels in place: every text built in the other language is read again.
TEST_F(LanguageWalk, AfterASwitchFromChineseEveryPanelSpeaksEnglishOnly) {
    walkIn("中文", "英文");
    EXPECT_EQ(g->m_当前语言本地化控制->m_当前语言, "英文");
    expectOneLanguage("英文");
}

TEST_F(LanguageWalk, AfterASwitchFromEnglishEveryPanelSpeaksChineseOnly) {
    walkIn("英文", "中文");
    EXPECT_EQ(g->m_当前语言本地化控制->m_当前语言, "中文");
    expectOneLanguage("中文");
}

TEST_F(LanguageWalk, EveryPanelSpeaksEnglishOnly) {
    walkIn("英文");
    EXPECT_EQ(g->m_当前语言本地化控制->m_当前语言, "英文");
    expectOneLanguage("英文");
    EXPECT_EQ(panelsShown, allPanels()) << "the walk visits every panel";
}

// A switch from the menu after a run: the screen is relabelled where it stands. The controller,
// the tower behind the menu, the open tab and this launch's hearts and frame rate all stay, and no
// frame shows another page or a second title.
TEST_F(LanguageWalk, TheLanguageControlRelabelsTheScreenInPlace) {
    store().setString(语言选择::k存档键, "英文");
    loadMainScene();
    step(5);
    g->重新游戏();
    step(10);
    g->失败表现();
    step(30);
    named<Button>(场景物体::返回菜单按钮).click();
    g->m_控制面板切换管理->切换到指定面板(1);
    step(20);
    主逻辑* before = g;
    const std::vector<Ref<层控制>> tower = g->m_生成层板列表;
    ASSERT_FALSE(tower.empty());
    const int launchesBefore = launchRecords();
    ASSERT_GT(launchesBefore, 0);
    g->m_红心 = 7;  // watched advertisements of this launch
    g->设置FPS(30);
    named<Toggle>("语言英文").click();  // the language already on screen
    EXPECT_TRUE(named<Toggle>("语言英文").isOn());
    EXPECT_EQ(named<Text>("设置标签文字").text, "Settings");

    named<Toggle>("语言中文").click();
    EXPECT_EQ(store().getString(语言选择::k存档键), "中文");
    const auto& pages = g->m_控制面板切换管理->m_切换UIE列表;
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_TRUE(pages[1]->isShown()) << "frame " << frame;
        EXPECT_FALSE(pages[0]->isVisible() || pages[2]->isVisible()) << "frame " << frame;
        step();
    }
    EXPECT_EQ(主逻辑::m_唯一实例.get(), before) << "the same scene, relabelled";
    EXPECT_EQ(g->m_当前语言本地化控制->m_当前语言, "中文");
    EXPECT_EQ(g->m_生成层板列表, tower) << "the tower behind the menu stays";
    for (const auto& plate : tower) EXPECT_TRUE(plate) << "a plate of the tower went";
    EXPECT_EQ(named<Text>("设置标签文字").text, "设置");
    EXPECT_EQ(named<Text>("背景音乐开关文字").text, "开");
    EXPECT_EQ(named<Text>("游戏名文本").text, "跳跳塔");
    EXPECT_EQ(g->动态文本("本次得分"), "本次得分: ");
    EXPECT_TRUE(named<Toggle>(场景物体::设置标签).isOn());
    EXPECT_FALSE(named<Toggle>(场景物体::开始标签).isOn());
    EXPECT_TRUE(named<Toggle>("语言中文").isOn());
    EXPECT_FALSE(named<Toggle>("语言英文").isOn());
    EXPECT_EQ(g->m_红心, 7);
    EXPECT_EQ(world->screen().targetFrameRate(), 30) << "the frame rate chosen in this launch stays";
    EXPECT_EQ(launchRecords(), launchesBefore) << "a language switch is not counted as a launch";
    int titles = 0;
    world->forEachObject([&](SceneObject& o) { titles += o.name() == "标志"; });
    EXPECT_EQ(titles, 1) << "no second title comes over the menu";
}

// The shop's names and the music switch's word follow a switch too, also when the switch's word
// was changed after the scene was built.
TEST_F(LanguageWalk, ASwitchRelabelsTheShopAndTheMusicSwitch) {
    store().setString(语言选择::k存档键, "中文");
    loadMainScene();
    g->m_控制面板切换管理->切换到指定面板(2);  // the shop's items wake
    step(20);
    g->m_控制面板切换管理->切换到指定面板(1);
    step(20);
    named<Toggle>("背景音乐开关").click();  // sound off: the switch reads 关
    ASSERT_EQ(named<Text>("背景音乐开关文字").text, "关");
    named<Toggle>("语言英文").click();
    EXPECT_EQ(named<Text>("背景音乐开关文字").text, "Off");
    for (const auto& item : g->m_全部商品列表) {
        EXPECT_FALSE(language_scan::hasHan(item->m_商品名称文本->text)) << item->m_商品名称;
        EXPECT_FALSE(language_scan::hasHan(item->m_商品属性文本->text)) << item->m_商品名称;
    }
}
