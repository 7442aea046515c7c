// tests/support/seeded_game.h
// The whole game as the executable launches it, seeded, with its progress in memory and its
// analytics in: the store prepared before the main scene loads, and the scene's first frame run.
#pragma once

#include <functional>
#include <memory>

#include "game/controller.h"
#include "launch/analytics_setup.h"
#include "launch/game_world.h"
#include "launch/options.h"
#include "platform/core/world.h"
#include "platform/services/analytics_outbox.h"
#include "platform/store/settings_store.h"

[[nodiscard]] inline Options seededOptions(int seed) {
    Options o;
    o.memoryStore = true;
    o.seed = seed;
    return o;
}

[[nodiscard]] inline std::unique_ptr<World> seededGame(
    const Options& o, float dt, const std::function<void(SettingsStore&)>& prepare = {}) {
    主逻辑::m_唯一实例.reset();
    auto w = makeGameWorld(o);
    if (!w->service<AnalyticsOutbox>()) installAnalytics(*w);
    if (prepare) prepare(w->store());
    w->loadScene("main");
    w->step(dt);
    return w;
}
