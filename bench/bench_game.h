// bench/bench_game.h
// What the benchmarks of play share: the first level made as tall as a case asks, and the main
// scene loaded headless with its first frame run and that level set.
#pragma once

#include <memory>

#include "game/controller.h"
#include "game/keys.h"
#include "launch/game_world.h"
#include "launch/options.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "tower/difficulty.h"

namespace bench_game {
inline constexpr float kDt = 1.0f / 60.0f;

// The first level becomes a tower of this many layers, and the next run plays it.
inline void setTower(主逻辑& g, World& w, int layers) {
    w.store().setInt(存档键::当前关卡, 0);
    g.m_总层数 = layers;
    g.m_难度配置列表[0] = std::make_shared<难度配置>(难度配置{layers, 0, 0, 0});
}

// The main scene after its first frame, its first level a tower of this many layers. The game's
// single instance goes with it.
struct Game {
    explicit Game(int layers) {
        Options o;
        o.memoryStore = true;
        world = makeGameWorld(o);
        world->loadScene("main");
        world->step(kDt);
        g = 主逻辑::m_唯一实例.get();
        setTower(*g, *world, layers);
    }
    ~Game() {
        world.reset();
        主逻辑::m_唯一实例.reset();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    std::unique_ptr<World> world;
    主逻辑* g = nullptr;
};
}  // namespace bench_game
