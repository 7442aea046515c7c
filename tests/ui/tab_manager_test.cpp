// Tabs and panel groups: a tab's toggle and panel follow each other, and group shows and hides
// select by exact group name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scene_names.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_element.h"
#include "support/world_fixture.h"
#include "ui/element_events.h"
#include "ui/element_groups.h"
#include "ui/group_toggle.h"
#include "ui/tab_manager.h"

namespace {
// Tests fill the manager's lists by hand and then drive it from three sides: through the manager,
// through a toggle and through a panel. After each they check that the other two agree. The tabs
// start hidden, the fixed panel starts shown, and no test begins with a current tab chosen.
class TabsTest : public WorldFixture {
protected:
    // A fixed panel and two tab panels in group "控制面板", each tab with its toggle.
    TabsTest() {
        fixed = &element("面板", 界面组::控制面板);
        for (int i = 0; i < 2; ++i) {
            tabs.push_back(&element("页" + std::to_string(i), 界面组::控制面板));
            // A new element starts shown, so each tab is hidden at once here, before the manager
            // listens to it.
            tabs.back()->hide(true);
            toggles.push_back(&world->createObject("标签" + std::to_string(i)).addComponent<Toggle>());
        }
        manager = &world->createObject("管理").addComponent<分组切换管理器>();
        manager->m_固定UIE列表.emplace_back(fixed);
        for (int i = 0; i < 2; ++i) {
            // Tab and toggle are paired by index alone: entry i of one list belongs to entry i of
            // the other, so both must be filled in the same order.
            manager->m_切换UIE列表.emplace_back(tabs[size_t(i)]);
            manager->m_切换按钮列表.emplace_back(toggles[size_t(i)]);
        }
        step();  // the manager wires the tabs on its first frame
    }
    UIElement& element(const std::string& name, const std::string& group) {
        auto& e = world->createObject(name).addComponent<UIElement>();
        e.elementName = name;
        e.groupName = group;
        return e;
    }
    // Tells an animated show from an instant one, which has alpha 1 at once. Ask before stepping:
    // once the animation has run, the two look alike.
    static bool animatingIn(const UIElement& e) { return e.isShown() && e.animationAlpha() < 1; }

    UIElement* fixed = nullptr;
    std::vector<UIElement*> tabs;
    std::vector<Toggle*> toggles;
    分组切换管理器* manager = nullptr;
};
}  // namespace

// Nothing steps after the show, so an alpha of 1 on the fixed panel can only mean it skipped the
// animation, while the first tab is still below 1.
TEST_F(TabsTest, FirstShowPutsFixedPanelsUpAtOnceAndAnimatesTheFirstTab) {
    fixed->hide(true);
    manager->显隐(true);
    EXPECT_TRUE(fixed->isShown());
    EXPECT_EQ(fixed->animationAlpha(), 1.0f) << "fixed panels show instantly";
    EXPECT_TRUE(animatingIn(*tabs[0]));
    EXPECT_FALSE(tabs[1]->isShown());
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(manager->m_当前UIE.get(), tabs[0]) << "its toggle changed, so it became current";
}

// The second tab is chosen so that the one kept as current differs from the first tab, which a
// first show picks.
TEST_F(TabsTest, HidingTheSetHidesTheCurrentTabWhichStaysCurrent) {
    manager->显隐(true);
    toggles[1]->setIsOn(true);
    manager->显隐(false);
    EXPECT_FALSE(tabs[1]->isShown());
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_FALSE(fixed->isShown());
    EXPECT_EQ(manager->m_当前UIE.get(), tabs[1]);
    // isShown() turns false as soon as the hide begins; isVisible() stays true until the fade
    // ends, hence the steps.
    step(20);
    EXPECT_FALSE(fixed->isVisible()) << "the animated hide ends hidden";
}

TEST_F(TabsTest, ToggleAndPanelFollowEachOther) {
    toggles[1]->setIsOn(true);
    EXPECT_TRUE(animatingIn(*tabs[1]));
    EXPECT_EQ(manager->m_当前UIE.get(), tabs[1]);

    tabs[0]->show(false);  // shown from elsewhere
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(manager->m_当前UIE.get(), tabs[0]);

    tabs[0]->hide(true);  // an instant hide tells no one
    EXPECT_TRUE(toggles[0]->isOn());
}

// The manager is not told of this hide. The toggle goes off because the tab's own hide is passed
// on to it.
TEST_F(TabsTest, GroupHideTurnsTabTogglesOff) {
    manager->显隐(true);
    UIE分组::显示隐藏UIE组(*world, 界面组::控制面板, false);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(tabs[0]->isShown());
    EXPECT_FALSE(fixed->isShown());
}

TEST_F(TabsTest, SwitchingToTheTabAlreadyOnChangesNothing) {
    manager->切换到指定面板(0);
    int shows = 0;
    // Added after the first switch, so only a repeated show would be counted.
    事件处理(*tabs[0]).m_On显示.addListener([&] { ++shows; });
    manager->切换到指定面板(0);
    EXPECT_EQ(shows, 0);
    EXPECT_TRUE(toggles[0]->isOn());
    manager->切换到指定面板(5);  // no such toggle: logged, nothing changes
    EXPECT_TRUE(world->log().lines().back().text.find("no toggle 5") != std::string::npos);
}

TEST_F(TabsTest, GroupsSelectByExactNameIncludingTheEmptyOne) {
    UIElement& unnamed = element("无组", "");
    // The trailing space makes this a different group, which a trimming or prefix match would
    // confuse with the fixture's.
    UIElement& other = element("别组", "控制面板 ");
    EXPECT_EQ(UIE分组::根据UIE分组名获取UIE(*world, "").size(), 1u);
    UIE分组::显示隐藏UIE组(*world, "", false);
    EXPECT_FALSE(unnamed.isShown());
    EXPECT_TRUE(other.isShown());
    EXPECT_TRUE(fixed->isShown());
    UIE分组::显示隐藏UIE组(*world, "没有这个组", false);  // nothing carries it
    EXPECT_TRUE(fixed->isShown());
}

TEST_F(TabsTest, AListenerMayRunAnotherGroupOperationMidWay) {
    UIElement& a1 = element("a1", "A");
    UIElement& a2 = element("a2", "A");
    UIElement& b = element("b", "B");
    // Elements start shown, so without this the checks below would pass even if no walk reached
    // them.
    for (auto* e : {&a1, &a2, &b}) e->hide(true);
    事件处理(a1).m_On显示.addListener([&] { UIE分组::显示隐藏UIE组(*world, "B", true); });
    UIE分组::显示隐藏UIE组(*world, "A", true);
    EXPECT_TRUE(a1.isShown());
    EXPECT_TRUE(a2.isShown()) << "the outer walk went on past the nested one";
    EXPECT_TRUE(b.isShown());
}

// Scene faults: a tab without its toggle, a group toggle without a toggle. Each is logged with the
// object's name and the rest of the set still works.
TEST_F(TabsTest, MissingPiecesAreLoggedAndTheRestStillWorks) {
    UIElement& page = element("缺标签页", "别组");
    UIElement& second = element("第二页", "别组");
    page.hide(true);
    second.hide(true);
    auto& toggle = world->createObject("第二标签").addComponent<Toggle>();
    auto& m = world->createObject("缺标签管理").addComponent<分组切换管理器>();
    // An empty reference among the fixed panels must be skipped too, when the set is shown.
    m.m_固定UIE列表.emplace_back();
    m.m_切换UIE列表 = {Ref<UIElement>(&page), Ref<UIElement>(&second)};
    // The empty first entry keeps the indexes aligned: dropping it would pair the second tab's
    // toggle with the first page.
    m.m_切换按钮列表 = {Ref<Toggle>(), Ref<Toggle>(&toggle)};
    world->createObject("缺开关分组").addComponent<分组切换按钮>().m_分组名称 = "别组";
    step();
    m.显隐(true);
    EXPECT_TRUE(animatingIn(page)) << "the first tab shows even without its toggle";
    m.切换到指定面板(0);  // no toggle there: nothing happens
    m.切换到指定面板(1);
    EXPECT_TRUE(animatingIn(second)) << "the second tab is wired";
    EXPECT_EQ(m.m_当前UIE.get(), &second);
    for (const char* part : {"缺标签管理 tab 0", "缺开关分组 has no toggle"}) {
        bool found = false;
        // The whole log is searched, so the order of the two messages does not matter.
        for (const auto& l : world->log().lines()) found |= l.text.find(part) != std::string::npos;
        EXPECT_TRUE(found) << part;
    }
}

TEST_F(TabsTest, GroupToggleShowsAndHidesItsGroup) {
    UIElement& a = element("a", "商店");
    a.hide(true);
    auto& t = world->createObject("商店开关").addComponent<Toggle>();
    auto& g = world->createObject("商店分组").addComponent<分组切换按钮>();
    g.m_分组名称 = "商店";
    // Set before the step, as the group toggle needs its toggle by its first frame to be wired.
    g.m_关联切换按钮 = t;
    step();
    t.setIsOn(true);
    EXPECT_TRUE(animatingIn(a));
    t.setIsOn(false);
    EXPECT_FALSE(a.isShown());
}
