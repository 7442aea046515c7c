// UI elements join the registry even when the scene hides them while it is being built, and a
// clone joins as an element of its own, without the original's listeners.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_registry.h"

namespace {
class UIElementTest : public ::testing::Test {
protected:
    std::unique_ptr<World> world = std::make_unique<World>();

    UIElement& element(const char* name, const char* group) {
        auto& e = world->createObject(name).addComponent<UIElement>();
        e.elementName = name;
        e.groupName = group;
        return e;
    }
    std::vector<UIElement*> registered() {
        std::vector<UIElement*> out;
        if (auto* r = world->service<UIRegistry>()) r->forEach([&](UIElement& e) { out.push_back(&e); });
        return out;
    }
};
}  // namespace

TEST_F(UIElementTest, PanelHiddenDuringTheBuildIsRegistered) {
    world->suspendActivation();
    UIElement& shown = element("a", "g");
    UIElement& hidden = element("b", "g");
    hidden.hide(true);
    world->resumeActivation();
    // The hide registered it at once; the other joined when the build woke.
    EXPECT_EQ(registered(), (std::vector<UIElement*>{&hidden, &shown}));
    EXPECT_FALSE(hidden.isVisible());
}

TEST_F(UIElementTest, RegistryWalksNamesInFirstOrderThenEachNamesElements) {
    UIElement& a1 = element("a", "g");  // named after it registered: found under its name
    UIElement& b1 = element("b", "g");
    UIElement& a2 = element("a", "g");
    EXPECT_EQ(registered(), (std::vector<UIElement*>{&a1, &a2, &b1}));
    world->destroy(a1.object());
    EXPECT_EQ(registered(), (std::vector<UIElement*>{&b1, &a2})) << "b now appears first";
}

TEST_F(UIElementTest, CloneRegistersWithoutTheOriginalsListeners) {
    UIElement& original = element("a", "g");
    int heard = 0;
    original.showing.addListener([&] { ++heard; });
    UIElement& copy = world->clone(original);
    copy.show(false);
    EXPECT_EQ(heard, 0) << "the copy's show is not the original's";
    EXPECT_EQ(copy.groupName, "g");
    EXPECT_EQ(registered(), (std::vector<UIElement*>{&original, &copy}));
}
