// tests/support/panel_walk.h
// A walk over every panel of the real main scene, as a player meets them in one launch: the menu's
// tabs, the notice that no browser opened the project page, the gift in both states, the
// achievements with an entry claimable and one claimed, a run's HUD with the beginner hint, the new-record
// badge, the pause panel, the crumble pace and the notice, and the failure panel with its figures and the
// advertisement screen. At each stop the walk notes every text on screen (objects active in the hierarchy)
// and every panel shown.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/controller.h"
#include "localisation/language_choice.h"
#include "platform/services/local_clock.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/text3d.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_registry.h"
#include "support/main_scene_fixture.h"
#include "ui/tab_manager.h"
#include "ui/timed_notice.h"

struct SeenText {
    std::string stop;     // where in the walk
    SceneObject* object;  // the text's object, alive until the fixture ends
    std::string text;
};

class PanelWalk : public MainSceneFixture {
protected:
    // Builds the scene in this language, as a player's stored choice would, and walks it.
    void walkIn(const std::string& language) { walkIn(language, language); }

    // Builds the scene in one language, switches it to the other in the settings tab when they
    // differ, and walks it.
    void walkIn(const std::string& builtIn, const std::string& shown) {
        store().setString(语言选择::k存档键, builtIn);
        store().setString("上次周期领奖时间", formatLocalDateTime(LocalDateTime{0}));  // a gift is due
        store().setInt("成就_单局10层", 1);                                            // one claimed
        loadMainScene();
        step(5);  // the start-up scene with the title loads beside the main one
        if (shown != builtIn) switchTo(shown);
        menu();
        run();
        failure();
    }

    // Every panel the scene registered, by element name.
    [[nodiscard]] std::set<std::string> allPanels() const {
        std::set<std::string> names;
        world->service<UIRegistry>()->forEach([&](UIElement& e) { names.insert(e.elementName); });
        return names;
    }

    std::vector<SeenText> seen;
    std::set<std::string> panelsShown;

private:
    // What shows the moment a panel opens (the frame it opens in is drawn before its texts' first
    // frame), then once its animation is over.
    void look(const std::string& stop) {
        note(stop + " (opening)");
        step(20);
        note(stop);
    }

    void note(const std::string& stop) {
        world->forEachObject([&](SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            if (auto* t = o.getComponent<Text>(); t && !t->text.empty()) seen.push_back({stop, &o, t->text});
            if (auto* t = o.getComponent<Text3D>(); t && !t->text.empty())
                seen.push_back({stop, &o, t->text});
            if (auto* e = o.getComponent<UIElement>()) panelsShown.insert(e->elementName);
        });
    }

    void switchTo(const std::string& language) {
        auto& tabs = *g->m_控制面板切换管理;
        tabs.切换到指定面板(2);  // the shop's items wake in the language built in
        step(20);
        tabs.切换到指定面板(1);
        step(20);
        named<Toggle>(("语言" + language).c_str()).click();
        step(20);
    }

    void menu() {
        auto& tabs = *g->m_控制面板切换管理;
        for (int i = 0; i < int(tabs.m_切换UIE列表.size()); ++i) {
            tabs.切换到指定面板(i);
            look("menu tab " + tabs.m_切换UIE列表[size_t(i)]->elementName);
        }
        tabs.切换到指定面板(1);
        step(20);
        named<Button>("项目主页按钮").click();  // no browser opens here
        look("settings, no browser");
        tabs.切换到指定面板(0);
        named<Button>("宝箱").click();
        look("menu, gift claimed");
        g->m_当前得分 = 35;  // the 30-layer entry becomes claimable
        named<Button>("成就按钮").click();
        look("achievements");
        named<Button>("成就关闭").click();
        g->m_当前得分 = 0;
    }

    void run() {
        g->重新游戏();
        look("run start");
        g->m_本次最高得分 = 3;  // past the record the run began with
        look("run, new record");
        named<Button>("暂停按钮").click();
        look("pause panel");
        named<Button>("暂停继续按钮").click();
        step(int(17.0f / kFrameTime));  // past the crumble routine's first pass
        look("run, crumbling");
        g->m_通用提示框->显示(5.0f);  // as the crumble routine shows it once the hazard rises
        look("run, notice");
    }

    void failure() {
        g->失败表现();
        look("failure panel");
        named<Button>("看广告按钮").click();
        look("advertisement");
        named<Button>("关闭广告按钮").click();
    }
};
