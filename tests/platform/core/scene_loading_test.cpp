// Scene loading: handles per load, and unloading one scene exactly, with its objects.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/world.h"

namespace {
class SceneLoading : public ::testing::Test {
protected:
    SceneLoading() {
        // The builder runs on each load, so the number of objects named "root" or "child" tells
        // how many loaded scenes there are.
        w.registerScene("s", [](World& world) {
            SceneObject& root = world.createObject("root");
            world.createObject("child", &root);
        });
        // Keeps one entry per report, so a scene reported twice would show up as a longer list.
        w.sceneUnloaded.addListener([this](Scene& s) { unloaded.push_back(&s); });
    }
    [[nodiscard]] int objectsNamed(const std::string& name) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        w.forEachObject([&](SceneObject& o) { n += o.name() == name; });
        return n;
    }
    World w;
    std::vector<Scene*> unloaded;
};
}  // namespace

TEST_F(SceneLoading, EveryLoadIsANewSceneWithItsOwnHandle) {
    Scene* a = w.loadScene("s");
    Scene* b = w.loadScene("s");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Handles are positive and grow with each load, so they also give the load order of scenes
    // that share a name.
    EXPECT_LT(a->handle(), b->handle());
    EXPECT_GT(a->handle(), 0);
    EXPECT_EQ(objectsNamed("root"), 2) << "loads are additive";
}

TEST_F(SceneLoading, UnloadingASceneTakesExactlyItsObjectsAndReportsItOnce) {
    Scene* a = w.loadScene("s");
    Scene* b = w.loadScene("s");
    auto op = w.unloadSceneAsync(*b);
    EXPECT_FALSE(op->isDone()) << "unloading happens over the next frame";
    w.step(0.02f);
    EXPECT_TRUE(op->isDone());
    // The Scene can still be queried after its unload, and b is passed in again below.
    EXPECT_FALSE(b->isLoaded());
    EXPECT_TRUE(a->isLoaded()) << "the other scene of the same name stays";
    // Lookup by name must pass over the unloaded b and find the one still loaded.
    EXPECT_EQ(w.scene("s"), a);
    EXPECT_EQ(objectsNamed("root"), 1);
    EXPECT_EQ(objectsNamed("child"), 1);
    EXPECT_EQ(unloaded, std::vector<Scene*>{b});

    // Unloading again must finish for whoever waits on it, but without a second report or any
    // effect on a.
    auto again = w.unloadSceneAsync(*b);
    w.step(0.02f);
    EXPECT_TRUE(again->isDone()) << "a scene no longer loaded still completes the operation";
    EXPECT_TRUE(a->isLoaded());
    EXPECT_EQ(unloaded.size(), 1u);
}
