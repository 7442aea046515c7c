// One language on screen: a walk over every panel finds, in Chinese, no English word and, in
// English, no Chinese character; in neither language does a table key show instead of its text.
// The language control stores the choice and rebuilds the scene in the other language.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "localisation/language_choice.h"
#include "localisation/localisation_control.h"
#include "platform/services/analytics_outbox.h"
#include "platform/ui/toggle.h"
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
        for (const char* k : {"失败提示", "破碎间隔", "能量属性"}) keys.insert(k);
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

TEST_F(LanguageWalk, EveryPanelSpeaksEnglishOnly) {
    walkIn("英文");
    EXPECT_EQ(g->m_当前语言本地化控制->m_当前语言, "英文");
    expectOneLanguage("英文");
    EXPECT_EQ(panelsShown, allPanels()) << "the walk visits every panel";
}

TEST_F(LanguageWalk, TheLanguageControlStoresTheChoiceAndRebuildsTheScene) {
    store().setString(语言选择::k存档键, "英文");
    loadMainScene();
    step(5);
    g->m_控制面板切换管理->切换到指定面板(1);
    step(20);
    主逻辑* before = g;
    const int launchesBefore = launchRecords();
    ASSERT_GT(launchesBefore, 0);
    g->m_红心 = 7;  // watched advertisements of this launch
    g->设置FPS(30);
    named<Toggle>("语言英文").click();  // the language already on screen
    step(3);
    EXPECT_EQ(主逻辑::m_唯一实例.get(), before) << "choosing the language on screen rebuilds nothing";
    EXPECT_TRUE(named<Toggle>("语言英文").isOn());

    named<Toggle>("语言中文").click();
    EXPECT_EQ(store().getString(语言选择::k存档键), "中文");
    step(3);
    g = 主逻辑::m_唯一实例.get();
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g, before) << "a new scene";
    EXPECT_EQ(g->m_当前语言本地化控制->m_当前语言, "中文");
    EXPECT_EQ(named<Text>("设置标签文字").text, "设置");
    EXPECT_EQ(named<Text>("标志").text, "跳跳塔");
    EXPECT_EQ(g->m_红心, 7) << "switching the language is no new launch: the hearts stay";
    EXPECT_EQ(g->m_红心文本->text, "7");
    EXPECT_EQ(world->screen().targetFrameRate(), 30) << "the frame rate chosen in this launch stays";
    EXPECT_EQ(launchRecords(), launchesBefore) << "a language switch is not counted as a launch";
    step(20);
    EXPECT_TRUE(named<UIElement>("设置面板").isShown()) << "the menu comes back where the player was";
    EXPECT_TRUE(named<Toggle>("设置标签").isOn());
    EXPECT_FALSE(named<Toggle>("开始标签").isOn());
    EXPECT_TRUE(named<Toggle>("语言中文").isOn());
    int titles = 0, controllers = 0;
    world->forEachObject([&](SceneObject& o) {
        titles += o.name() == "标志";
        controllers += o.getComponent<主逻辑>() != nullptr;
    });
    EXPECT_EQ(titles, 1) << "the old start-up scene went with the old main scene";
    EXPECT_EQ(controllers, 1);
}
