// tests/support/main_scene_fixture.h
// The real main scene, loaded as a launch loads it (analytics installed), after its first frame,
// with a lookup of its objects by name. Services a test wants in place of the shipped ones are set
// before loadMainScene().
#pragma once

#include <memory>

#include "launch/analytics_setup.h"
#include "content/scene_parts.h"
#include "game/controller.h"
#include "platform/services/asset_folder.h"
#include "platform/store/settings_store.h"
#include "support/world_fixture.h"

class MainSceneFixture : public WorldFixture {
protected:
    void loadMainScene() {
        // The screen's language would otherwise follow the locale of whoever runs the tests.
        if (world->store().getString("界面语言").empty()) world->store().setString("界面语言", "英文");
        installAnalytics(*world);
        registerScenes(*world);
        world->loadScene("main");
        step();  // first frame: the controller shows the control-panel tabs
        g = 主逻辑::m_唯一实例.get();
    }
    // A launch of its own on the given store, as the game's start makes one; loadMainScene() next.
    void relaunch(std::unique_ptr<SettingsStore> s) {
        world.reset();
        主逻辑::m_唯一实例.reset();
        world = std::make_unique<World>();
        world->setStore(std::move(s));
        world->setService(std::make_unique<AssetFolder>(TOWERHOP_SOURCE_ASSETS));
    }
    // The component T of the active object with this name.
    template <class T>
    T& named(const char* name) {
        SceneObject* o = world->find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<T>();
    }
    主逻辑* g = nullptr;
};
