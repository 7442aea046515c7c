// tests/support/world_fixture.h
// A small World for tests: fixed frame time, in-memory store, scripted random numbers on request,
// and helpers to step frames. The controller's single-instance reference is reset per fixture.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/controller.h"
#include "platform/core/world.h"
#include "platform/services/asset_folder.h"
#include "platform/store/memory_store.h"

class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        主逻辑::m_唯一实例.reset();
        world = std::make_unique<World>();
        world->setStore(std::make_unique<MemoryStore>());
        world->setService(std::make_unique<AssetFolder>(TOWERHOP_SOURCE_ASSETS));
    }
    ~WorldFixture() override {
        world.reset();
        主逻辑::m_唯一实例.reset();
    }

    // Steps n frames of dt seconds each.
    void step(int n = 1, float dt = kFrameTime) {
        for (int i = 0; i < n; ++i) world->step(dt);
    }
    ScriptedRandom& script() { return world->random().script(); }
    SettingsStore& store() { return world->store(); }

    static constexpr float kFrameTime = 0.02f;
    std::unique_ptr<World> world;
};
