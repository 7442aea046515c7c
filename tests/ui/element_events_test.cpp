// A UI element's event holder: every show is announced, instant or animated, and only an animated
// hide is; the announcement comes before the element changes.
#include <gtest/gtest.h>

#include "platform/ui/ui_element.h"
#include "support/world_fixture.h"
#include "ui/element_events.h"

namespace {
class ElementEvents : public WorldFixture {};
}  // namespace

TEST_F(ElementEvents, ShowsAlwaysAndAnimatedHidesAnnounceThemselvesFirst) {
    struct Case {
        bool show, instant;
        int shows, closes;
    };
    auto& e = world->createObject("面板").addComponent<UIElement>();
    int shows = 0, closes = 0;
    bool shownWhenHeard = false;
    事件处理(e).m_On显示.addListener([&] {
        ++shows;
        shownWhenHeard = e.isShown();
    });
    事件处理(e).m_On关闭.addListener([&] {
        ++closes;
        shownWhenHeard = e.isShown();
    });
    for (auto c : {Case{true, true, 1, 0}, Case{true, false, 1, 0}, Case{false, true, 0, 0},
                   Case{false, false, 0, 1}}) {
        c.show ? e.hide(true) : e.show(true);  // start from the other state
        shows = closes = 0;
        c.show ? e.show(c.instant) : e.hide(c.instant);
        const char* what = c.instant ? "instant" : "animated";
        EXPECT_EQ(shows, c.shows) << what << (c.show ? " show" : " hide");
        EXPECT_EQ(closes, c.closes) << what << (c.show ? " show" : " hide");
        if (shows + closes > 0) {
            EXPECT_EQ(shownWhenHeard, !c.show) << what << ": heard before the change";
        }
        EXPECT_EQ(e.isShown(), c.show);
    }
}
