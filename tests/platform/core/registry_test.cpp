// The World's lists of visible components: the renderer and the UI painter draw from them, so they
// must follow every way an object is shown, hidden, made, cloned, moved and destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"

namespace {
// A tower with one drawn plate, and a panel (a canvas root) with a button inside it.
struct Fixture {
    // The World comes first because members are initialised in declaration order: the references
    // below call createObject on it while the fixture is being constructed.
    World w;
    SceneObject& tower = w.createObject("tower");
    SceneObject& plate = w.createObject("plate", &tower);
    SceneObject& panel = w.createObject("panel");
    SceneObject& button = w.createObject("button", &panel);
    Fixture() {
        plate.addComponent<MeshRenderer>();
        // Both carry a RectTransform, yet only the panel is expected among the roots: the button
        // has a parent object.
        panel.addComponent<RectTransform>();
        button.addComponent<RectTransform>();
    }
    // Names go into a set, so the order of the list plays no part in the comparison.
    std::set<std::string> drawn() {
        std::set<std::string> names;
        w.forEachVisible<MeshRenderer>([&](MeshRenderer& r) { names.insert(r.object().name()); });
        return names;
    }
    // What counts as a root is having no parent object, not having no RectTransform above: the
    // panel drops out of this list when moved into the tower, which carries no RectTransform, and
    // the button joins it once its parent is null.
    std::set<std::string> roots() {
        std::set<std::string> names;
        w.forEachVisible<RectTransform>([&](RectTransform& r) { names.insert(r.object().name()); });
        return names;
    }
};
using Names = std::set<std::string>;
}  // namespace

TEST(VisibleLists, FollowShowHideCloneMoveAndDestroy) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> act;
        Names drawn, roots;
    };
    const std::vector<Case> cases = {
        {"as made", [](Fixture&) {}, {"plate"}, {"panel"}},
        {"the plate hidden", [](Fixture& s) { s.plate.setActive(false); }, {}, {"panel"}},
        {"its parent hidden", [](Fixture& s) { s.tower.setActive(false); }, {}, {"panel"}},
        {"hidden and shown again",
         [](Fixture& s) {
             // Hiding the tower takes the plate out although the plate's own active flag is
             // untouched; showing the tower must bring it back.
             s.tower.setActive(false);
             s.tower.setActive(true);
         },
         {"plate"},
         {"panel"}},
        {"the plate destroyed", [](Fixture& s) { s.w.destroy(s.plate); }, {}, {"panel"}},
        {"its parent destroyed", [](Fixture& s) { s.w.destroy(s.tower); }, {}, {"panel"}},
        {"cloned",
         [](Fixture& s) { s.w.clone(s.plate, &s.tower).setName("copy"); },
         {"plate", "copy"},
         {"panel"}},
        {"cloned under a hidden parent",
         [](Fixture& s) {
             // The copied plate is itself active, but its parent is not, so the clone must stay
             // out of the drawn list from the start.
             SceneObject& hidden = s.w.createObject("hidden");
             hidden.setActive(false);
             s.w.clone(s.plate, &hidden).setName("copy");
         },
         {"plate"},
         {"panel"}},
        {"the button moved to the top",
         [](Fixture& s) { s.button.setParent(nullptr); },
         {"plate"},
         {"panel", "button"}},
        {"the panel moved into the tower", [](Fixture& s) { s.panel.setParent(&s.tower); }, {"plate"}, {}},
        {"the panel hidden", [](Fixture& s) { s.panel.setActive(false); }, {"plate"}, {}},
        {"a panel cloned to the top",
         [](Fixture& s) { s.w.clone(s.panel).setName("copy"); },
         {"plate"},
         {"panel", "copy"}},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so that no change carries over into the next.
        Fixture s;
        c.act(s);
        // Read before any step: hiding, moving and destroying must show in the lists at once, even
        // though destroyed objects are only freed by the step below.
        EXPECT_EQ(s.drawn(), c.drawn) << c.what;
        EXPECT_EQ(s.roots(), c.roots) << c.what;
        s.w.step(0.02f);  // the destroyed are freed: the lists must not hold them
        EXPECT_EQ(s.drawn(), c.drawn) << c.what << ", a frame later";
        EXPECT_EQ(s.roots(), c.roots) << c.what << ", a frame later";
    }
}

TEST(VisibleLists, ASceneBeingBuiltJoinsOnlyOnceItIsWhole) {
    World w;
    // Starts at a value the count would not have, so reading 0 afterwards also proves that the
    // builder ran.
    size_t listedDuringBuild = 99;
    w.registerScene("s", [&](World& world) {
        world.createObject("plate").addComponent<MeshRenderer>();
        // Read inside the builder, after the renderer was added to an active object: it is held
        // back because the scene is unfinished, not because it is hidden.
        listedDuringBuild = world.visibleCount(Registry::MeshRenderer);
    });
    w.loadScene("s");
    EXPECT_EQ(listedDuringBuild, 0u);
    // No step is needed in between: the renderer is listed by the time loadScene returns.
    EXPECT_EQ(w.visibleCount(Registry::MeshRenderer), 1u);
}

TEST(VisibleLists, TheFirstVisibleIsTheOneMadeFirstWhateverWasShownLast) {
    World w;
    SceneObject& a = w.createObject("a");
    a.addComponent<MeshRenderer>();
    SceneObject& b = w.createObject("b");
    b.addComponent<MeshRenderer>();
    // Hiding takes a out of the list and showing it appends it, leaving b, a. The lookup must
    // therefore go by creation order and not return the front of the list.
    a.setActive(false);
    a.setActive(true);  // now last in the list
    ASSERT_NE(w.firstVisible<MeshRenderer>(), nullptr);
    EXPECT_EQ(&w.firstVisible<MeshRenderer>()->object(), &a);
}
