// One error policy for every entry point into game code: a fault inside a per-frame hook, a routine
// or a scene listener logs one line naming the object and the entry point, and the frame goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {
// Counts the frames that reach the per-frame phase after the faulty entry point.
class FrameCounter : public Component {
public:
    int frames = 0;
    void onUpdate() override { ++frames; }
};

// Each entry point follows a reference whose object was destroyed.
class FaultyHook : public Component {
public:
    Ref<SceneObject> gone;
    void onUpdate() override { gone->setActive(false); }
};

class FaultyRoutine : public Component {
public:
    Ref<SceneObject> gone;
    Routine waitThenFollow() {
        co_await nextFrame();
        gone->setActive(false);
    }
    Routine followAtOnce() {
        gone->setActive(false);
        co_return;
    }
};

std::vector<std::string> errors(World& w) {
    std::vector<std::string> out;
    for (const auto& l : w.log().lines())
        if (l.level == Log::Level::Error) out.push_back(l.text);
    return out;
}

Ref<SceneObject> emptiedRef(World& w) {
    SceneObject& o = w.createObject("gone");
    Ref<SceneObject> ref(&o);
    w.destroy(o);
    return ref;
}

constexpr const char* kEmpty = "an empty reference was used";
}  // namespace

TEST(ErrorPolicy, AFaultyEntryPointLogsOneLineAndTheNextFrameRuns) {
    struct Case {
        const char* entry;
        std::function<void(World&, SceneObject&, Ref<SceneObject>)> install;  // on the object "faulty"
        std::string line;
    };
    const std::vector<Case> cases = {
        {"per-frame hook",
         [](World&, SceneObject& o, Ref<SceneObject> gone) { o.addComponent<FaultyHook>().gone = gone; },
         std::string("onUpdate of 'faulty' failed: ") + kEmpty},
        {"routine after a wait",
         [](World&, SceneObject& o, Ref<SceneObject> gone) {
             auto& r = o.addComponent<FaultyRoutine>();
             r.gone = gone;
             r.startRoutine(r.waitThenFollow(), "跟随");
         },
         std::string("routine '跟随' of 'faulty' failed: ") + kEmpty},
        {"routine before its first wait",
         [](World&, SceneObject& o, Ref<SceneObject> gone) {
             auto& r = o.addComponent<FaultyRoutine>();
             r.gone = gone;
             r.startRoutine(r.followAtOnce());
         },
         std::string("a routine of 'faulty' failed: ") + kEmpty},
        {"scene-loaded listener",
         [](World& w, SceneObject& o, Ref<SceneObject> gone) {
             w.sceneLoaded.addListener(o, [gone](Scene&) { gone->setActive(false); });
             w.loadSceneAsync("s");
         },
         std::string("sceneLoaded listener of 'faulty' failed: ") + kEmpty},
    };
    for (const Case& c : cases) {
        World w;
        w.registerScene("s", [](World& world) { world.createObject("from s"); });
        auto& counter = w.createObject("counter").addComponent<FrameCounter>();
        c.install(w, w.createObject("faulty"), emptiedRef(w));
        ASSERT_NO_THROW(w.step(0.02f)) << c.entry;
        ASSERT_NO_THROW(w.step(0.02f)) << c.entry;
        const auto lines = errors(w);
        ASSERT_FALSE(lines.empty()) << c.entry;
        EXPECT_EQ(lines.front(), c.line) << c.entry;
        // A per-frame hook fails again each frame it runs; every other entry point ran once.
        EXPECT_EQ(lines.size(), std::string(c.entry) == "per-frame hook" ? 2u : 1u) << c.entry;
        EXPECT_EQ(counter.frames, 2) << c.entry;
    }
}

TEST(ErrorPolicy, AFaultyListenerLeavesTheOthersToRun) {
    World w;
    w.registerScene("s", [](World&) {});
    std::vector<std::string> heard;
    w.sceneLoaded.addListener([&](Scene&) { heard.push_back("first"); });
    w.sceneLoaded.addListener([](Scene&) { throw std::runtime_error("bad data"); });
    w.sceneLoaded.addListener([&](Scene&) { heard.push_back("third"); });
    ASSERT_NO_THROW(w.loadScene("s"));
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
    // A listener without an owner is reported against the scene that fired it.
    EXPECT_EQ(errors(w), std::vector<std::string>{"sceneLoaded listener of 's' failed: bad data"});
}

TEST(ErrorPolicy, AListenerWhoseObjectIsDestroyedIsNoLongerCalled) {
    World w;
    w.registerScene("s", [](World&) {});
    SceneObject& o = w.createObject("owner");
    int calls = 0;
    w.sceneLoaded.addListener(o, [&](Scene&) { ++calls; });
    w.loadScene("s");
    w.destroy(o);
    w.loadScene("s");
    EXPECT_EQ(calls, 1);
}
