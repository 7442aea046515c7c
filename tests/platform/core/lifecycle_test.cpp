// The order in which the World calls component hooks, and what hidden objects are spared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    std::string id;
    void onCreate() override { g_calls.push_back("create " + id); }
    void onStart() override { g_calls.push_back("start " + id); }
    void onUpdate() override { g_calls.push_back("update " + id); }
};

// Clones a template three times in one operation, then waits one frame in a routine.
class Spawner : public Component {
public:
    Ref<SceneObject> templ;
    void spawn() { startRoutine(spawnAndWait()); }
    Routine spawnAndWait() {
        for (int i = 0; i < 3; ++i) {
            SceneObject& c = world().clone(*templ);
            c.getComponent<Recorder>()->id = "clone" + std::to_string(i);
        }
        g_calls.push_back("routine waits");
        co_await nextFrame();
        g_calls.push_back("routine resumes");
    }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Recorder& make(const std::string& id, SceneObject* parent = nullptr) {
        auto& r = w.createObject(id, parent).addComponent<Recorder>();
        r.id = id;
        return r;
    }
    World w;
};
}  // namespace

TEST_F(Lifecycle, SceneBuildCreatesEverythingBeforeAnyFirstFrameHook) {
    w.registerScene("s", [&](World&) {
        make("a");
        make("b");
    });
    w.loadScene("s");
    w.step(0.02f);
    const std::vector<std::string> want = {"create a", "create b", "start a",
                                           "start b",  "update a", "update b"};
    EXPECT_EQ(g_calls, want);
}

TEST_F(Lifecycle, ClonesStartInCreationOrderBeforeTheRoutineResumes) {
    // The template sleeps under an inactive root; its copies are made active at the scene root.
    SceneObject& templates = w.createObject("templates");
    templates.setActive(false);
    SceneObject& templ = w.createObject("template", &templates);
    templ.addComponent<Recorder>().id = "template";
    auto& spawner = w.createObject("spawner").addComponent<Spawner>();
    spawner.templ = &templ;
    w.step(0.02f);
    g_calls.clear();

    spawner.spawn();
    w.step(0.02f);
    // Clones wake while cloning (with the template's copied id); first-frame hooks come next frame,
    // in creation order, and all of them before the routine's one-frame wait ends.
    const std::vector<std::string> want = {"create template", "create template", "create template",
                                           "routine waits",   "start clone0",    "start clone1",
                                           "start clone2",    "update clone0",   "update clone1",
                                           "update clone2",   "routine resumes"};
    EXPECT_EQ(g_calls, want);
}

TEST_F(Lifecycle, HiddenObjectsGetNoHooksUntilShown) {
    SceneObject& parent = w.createObject("parent");
    parent.setActive(false);
    make("child", &parent);
    w.step(0.02f);
    w.step(0.02f);
    EXPECT_TRUE(g_calls.empty());

    parent.setActive(true);
    w.step(0.02f);
    const std::vector<std::string> want = {"create child", "start child", "update child"};
    EXPECT_EQ(g_calls, want);

    g_calls.clear();
    parent.setActive(false);
    w.step(0.02f);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Lifecycle, RefReadsEmptyOnceItsObjectIsDestroyed) {
    Recorder& r = make("a");
    SceneObject& child = w.createObject("child", &r.object());
    Ref<Recorder> ref(&r);
    Ref<SceneObject> childRef(&child);
    ASSERT_TRUE(ref);
    w.destroy(r.object());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_THROW(ref->id, MissingReference);
    // The freed slot is reused by a new object, and the old Ref still reads empty.
    w.step(0.02f);
    make("b");
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DelayedDestroyWaitsItsGameTime) {
    Recorder& r = make("a");
    Ref<SceneObject> ref(&r.object());
    w.destroy(r.object(), 0.1f);
    w.step(0.05f);
    EXPECT_TRUE(ref);
    w.step(0.04f);
    EXPECT_TRUE(ref);
    w.step(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, AHookThatFollowsAnEmptyRefIsLoggedAndTheFrameGoesOn) {
    struct Broken : Component {
        Ref<SceneObject> missing;
        void onUpdate() override { missing->setActive(false); }
    };
    w.createObject("broken").addComponent<Broken>();
    make("after");
    w.step(0.02f);
    EXPECT_EQ(g_calls.back(), "update after");
    ASSERT_FALSE(w.log().lines().empty());
    EXPECT_NE(w.log().lines().back().text.find("broken"), std::string::npos);
}
