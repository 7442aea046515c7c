// The scene manager: the start-up scene beside the main one, one registered manager, and loading,
// unloading and reloading scenes additively.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/world.h"
#include "platform/render/render_settings.h"
#include "scenes/scene_manager.h"
#include "support/world_fixture.h"

namespace {
// The manager registers itself in a static reference, which would carry over from one test to the
// next, so this fixture clears it at both ends. The scene builders create plain named objects, and
// counting names tells how often a scene is loaded.
class SceneManager : public WorldFixture {
protected:
    SceneManager() {
        场景管理器::m_当前场景管理器.reset();
        // The builder reads managersInMain when the scene is built, not here, so launch() must set
        // the count before it loads "main".
        world->registerScene("main", [this](World& w) {
            for (int i = 0; i < managersInMain; ++i) w.createObject("场景管理器").addComponent<场景管理器>();
        });
        world->registerScene("logotest", [](World& w) { w.createObject("标志"); });
        world->registerScene("其他", [](World& w) { w.createObject("其他物体"); });
        // Fog starts on so that finding it off later proves the manager switched it.
        world->renderSettings().fog = true;  // as the lighting leaves it
    }
    // This body runs before the base destructor, so the reference is cleared while the world still
    // exists.
    ~SceneManager() override { 场景管理器::m_当前场景管理器.reset(); }

    // Builds the main scene and runs the first frame (the manager starts) and the next (the
    // start-up scene is built).
    场景管理器& launch(int managers = 1) {
        managersInMain = managers;
        world->loadScene("main");
        step(2);
        // With two managers this is the one the lookup by name finds; the second-manager test
        // expects it to be the registered one.
        return *world->find("场景管理器")->getComponent<场景管理器>();
    }
    // Counts over the whole world, not one scene, so a scene loaded twice gives 2.
    [[nodiscard]] int objectsNamed(const std::string& name) {
        int n = 0;
        world->forEachObject([&](SceneObject& o) { n += o.name() == name; });
        return n;
    }
    [[nodiscard]] int errors() {
        int n = 0;
        for (const auto& l : world->log().lines()) n += l.level == Log::Level::Error;
        return n;
    }

    int managersInMain = 1;
};
}  // namespace

TEST_F(SceneManager, LoadsTheStartupSceneBesideTheMainOneAndSwitchesFogOff) {
    场景管理器& m = launch();
    ASSERT_NE(world->scene("logotest"), nullptr);
    EXPECT_TRUE(world->scene("main")->isLoaded()) << "loading is additive";
    EXPECT_EQ(objectsNamed("标志"), 1);
    EXPECT_FALSE(world->renderSettings().fog);
    EXPECT_EQ(场景管理器::m_当前场景管理器.get(), &m);
    EXPECT_TRUE(world->log().contains(std::to_string(world->scene("logotest")->handle())))
        << "the load is reported by its handle";
    EXPECT_EQ(errors(), 0);
}

TEST_F(SceneManager, ASecondManagerSaysSoAndStillDoesItsWork) {
    场景管理器& first = launch(2);
    EXPECT_EQ(world->log().count(场景管理器::kSecondManagerError), 1);
    EXPECT_EQ(场景管理器::m_当前场景管理器.get(), &first) << "the first to start stays registered";
    EXPECT_EQ(objectsNamed("标志"), 2) << "each manager loads the start-up scene";
}

TEST_F(SceneManager, ADestroyedManagerMakesRoomForANewOne) {
    场景管理器& old = launch();
    // The registration must read empty at once, with no frame in between.
    world->destroy(old.object());
    EXPECT_FALSE(场景管理器::m_当前场景管理器);
    auto& next = world->createObject("新管理器").addComponent<场景管理器>();
    // The new manager needs the same two frames as launch() and loads its own "logotest", so two
    // marker objects exist until one scene is unloaded below: 1 + 1 - 1 = 1.
    step(2);
    EXPECT_EQ(场景管理器::m_当前场景管理器.get(), &next);
    EXPECT_EQ(world->log().count(场景管理器::kSecondManagerError), 0);
    next.卸载场景(*world->scene("logotest"));  // the destroyed manager hears no scene events
    step();
    EXPECT_EQ(objectsNamed("标志"), 1);
}

TEST_F(SceneManager, ReloadBringsTheSceneBackOnceAsANewScene) {
    场景管理器& m = launch();
    // The pointer is still used after the unload, for isLoaded() and handle(), so the test relies
    // on the world keeping the unloaded Scene object.
    Scene* old = world->scene("logotest");
    m.重新加载场景(*old);
    EXPECT_EQ(objectsNamed("标志"), 1) << "unloading happens over the next frame";
    step();
    Scene* fresh = world->scene("logotest");
    EXPECT_FALSE(old->isLoaded());
    ASSERT_NE(fresh, nullptr) << "loaded again in the frame the unload was reported";
    EXPECT_NE(fresh, old);
    EXPECT_TRUE(m.async->isDone());
    // Further frames give a repeated reload time to show itself as another scene or a second
    // object.
    step(5);
    EXPECT_EQ(objectsNamed("标志"), 1) << "the new scene carries no mark, so it is not reloaded again";
    EXPECT_EQ(world->scene("logotest"), fresh);
    EXPECT_TRUE(world->log().contains(std::to_string(old->handle())));
    EXPECT_TRUE(world->log().contains(std::to_string(fresh->handle())));

    EXPECT_THROW(m.重新加载场景(*old), std::invalid_argument) << "the old handle is marked already";
    // The second call shows that a refusal does not clear the mark.
    EXPECT_THROW(m.重新加载场景(*old), std::invalid_argument);
    step(2);
    EXPECT_EQ(world->scene("logotest"), fresh) << "a refused reload unloads nothing";
}

TEST_F(SceneManager, ReloadTwiceBeforeTheUnloadIsRefused) {
    场景管理器& m = launch();
    Scene* s = world->scene("logotest");
    m.重新加载场景(*s);
    // No frame has run since the first call, so the unload is still pending when the second is
    // refused.
    EXPECT_THROW(m.重新加载场景(*s), std::invalid_argument);
    step(3);
    EXPECT_EQ(objectsNamed("标志"), 1) << "one unload, one load";
}

TEST_F(SceneManager, UnloadDoesNotLoadTheSceneAgain) {
    场景管理器& m = launch();
    Scene* s = world->scene("logotest");
    m.卸载场景(*s);
    step(3);
    EXPECT_FALSE(s->isLoaded());
    EXPECT_EQ(world->scene("logotest"), nullptr);
    EXPECT_EQ(objectsNamed("标志"), 0);
    EXPECT_TRUE(m.async->isDone());
}

TEST_F(SceneManager, LoadsByNameAdditivelyAndEndsItsRoutineWhenDone) {
    场景管理器& m = launch();
    m.加载场景("其他");
    // A count of exactly 1 also shows that the start-up load has left no routine behind.
    EXPECT_EQ(world->routines().count(), 1u);
    EXPECT_FALSE(m.async->isDone());
    step();
    EXPECT_TRUE(m.async->isDone());
    EXPECT_EQ(objectsNamed("其他物体"), 1);
    EXPECT_NE(world->scene("main"), nullptr);
    EXPECT_NE(world->scene("logotest"), nullptr);
    // The operation is done after one frame, but the routine waiting on it ends only in the next.
    step();
    EXPECT_EQ(world->routines().count(), 0u);
}

TEST_F(SceneManager, AnUnknownSceneIsReportedByTheLoaderAndAddsNothing) {
    场景管理器& m = launch();
    const size_t before = world->objectCount();
    m.加载场景("不存在");
    step(2);
    EXPECT_EQ(errors(), 1);
    EXPECT_EQ(world->objectCount(), before);
    // A failed load must also count as done, or a routine waiting for it would never end.
    EXPECT_TRUE(m.async->isDone());
}
