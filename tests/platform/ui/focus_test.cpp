// The keyboard's focus on a small canvas: it walks the shown, enabled controls in reading order
// (rows from the top, each left to right) and wraps at both ends, leaves out what cannot be
// clicked (hidden, disabled, under a panel drawn over it), and Enter's press is the click.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_focus.h"

namespace {
// A full canvas with, in creation order (not reading order):
//   row 1 (top):  "right" at x 300, "left" at x -300 (a little lower, still the same row)
//   row 2:        "toggle" in the middle
//   row 3:        "hidden" (inactive), "disabled" (not interactable), "covered" (under a panel)
class FocusTest : public ::testing::Test {
protected:
    FocusTest() {
        world->screen().setSize(1080, 1920);
        canvas = &world->createObject("canvas");
        canvas->addComponent<RectTransform>().size = {1080, 1920};
        button("right", {300, 600});
        button("left", {-300, 560});
        toggle = &place(world->createObject("toggle", canvas), {0, 200}).addComponent<Toggle>();
        button("hidden", {-300, -300}).object().setActive(false);
        button("disabled", {0, -300}).interactable = false;
        button("covered", {300, -300});
        SceneObject& panel = place(world->createObject("panel", canvas), {300, -300}, {400, 300});
        panel.addComponent<UIElement>();
        panel.addComponent<Image>().color = {0, 0, 0, 1};
        world->step(0.02f);
    }
    SceneObject& place(SceneObject& o, Vec2 at, Vec2 size = {200, 120}) {
        auto& rt = o.addComponent<RectTransform>();
        rt.anchoredPosition = at;
        rt.size = size;
        return o;
    }
    Button& button(const char* name, Vec2 at) {
        return place(world->createObject(name, canvas), at).addComponent<Button>();
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (SceneObject* o : UiFocus::focusable(*world)) out.push_back(o->name());
        return out;
    }
    std::string focused() {
        SceneObject* o = UiFocus::of(*world).focused(*world);
        return o ? o->name() : "";
    }

    std::unique_ptr<World> world = std::make_unique<World>();
    SceneObject* canvas = nullptr;
    Toggle* toggle = nullptr;
};
}  // namespace

TEST_F(FocusTest, OnlyClickableControlsInReadingOrder) {
    EXPECT_EQ(names(), (std::vector<std::string>{"left", "right", "toggle"}));
}

// Forward from nothing lands on the first, back from nothing on the last, a start hint wins over
// both, and each end wraps to the other.
TEST_F(FocusTest, MovesWrapAtBothEnds) {
    struct Case {
        const char* start;  // the hint, or null
        std::vector<int> steps;
        std::vector<std::string> seen;
    };
    for (const auto& c : {Case{nullptr, {1, 1, 1, 1}, {"left", "right", "toggle", "left"}},
                          Case{nullptr, {-1, -1, -1}, {"toggle", "right", "left"}},
                          Case{"right", {1, 1, -1, -1}, {"right", "toggle", "right", "left"}},
                          Case{"covered", {1}, {"left"}}}) {
        UiFocus& f = UiFocus::of(*world);
        f.clear();
        std::vector<std::string> seen;
        for (int step : c.steps) {
            EXPECT_TRUE(f.move(*world, step, c.start ? world->find(c.start) : nullptr));
            seen.push_back(focused());
        }
        EXPECT_EQ(seen, c.seen) << "start " << (c.start ? c.start : "none");
    }
}

// Enter's press clicks the focus as the pointer would; once the control is hidden the press does
// nothing and the focus is dropped, and the next move starts afresh.
TEST_F(FocusTest, PressClicksTheFocusedControlWhileItCanBeClicked) {
    UiFocus& f = UiFocus::of(*world);
    int clicks = 0;
    world->find("right")->getComponent<Button>()->onClick.addListener([&] { ++clicks; });
    f.move(*world, 1, world->find("right"));
    EXPECT_TRUE(f.press(*world));
    EXPECT_EQ(clicks, 1);

    f.move(*world, 1);
    EXPECT_TRUE(f.press(*world));
    EXPECT_TRUE(toggle->isOn()) << "a toggle flips as a click flips it";
    EXPECT_TRUE(f.press(*world));
    EXPECT_FALSE(toggle->isOn());

    toggle->object().setActive(false);
    EXPECT_FALSE(f.press(*world));
    EXPECT_EQ(f.marked(), nullptr) << "a hidden control keeps no focus";
    f.move(*world, -1);
    EXPECT_EQ(focused(), "right");
}

TEST_F(FocusTest, NoControlShownMeansNoFocus) {
    for (const char* name : {"left", "right", "toggle"}) world->find(name)->setActive(false);
    UiFocus& f = UiFocus::of(*world);
    EXPECT_FALSE(f.move(*world, 1));
    EXPECT_FALSE(f.press(*world));
}
