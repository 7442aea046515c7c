// The first level's panes of glass: a resting ball stays on its ring however long the tower turns
// under it, while a jump still goes up through them; other levels put their panes away.
#include "tower/glass_floors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ball/ball.h"
#include "game/controller.h"
#include "game/keys.h"
#include "game/scene_names.h"
#include "launch/analytics_setup.h"
#include "launch/autoplayer.h"
#include "launch/game_world.h"
#include "launch/options.h"
#include "support/seeded_game.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/services/analytics_outbox.h"
#include "platform/store/settings_store.h"
#include "tower/plate.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

// The real main scene at a chosen level, with a run started and nobody at the controls.
class IdleRun {
public:
    explicit IdleRun(int level) {
        w = seededGame(seededOptions(7), kDt, [&](SettingsStore& s) {
            s.setInt(存档键::最高通关关卡, level);
            s.setInt(存档键::当前关卡, level);
        });
        g = 主逻辑::m_唯一实例.get();
        g->重新游戏();
    }
    ~IdleRun() {
        w.reset();
        主逻辑::m_唯一实例.reset();
    }
    [[nodiscard]] float ballY() const { return g->m_当前小球控制->transform().position().y; }
    // Panes of the current tower that are in the scene, shown or waiting to be shown.
    [[nodiscard]] int panesKept() const {
        int n = 0;
        for (const Ref<层控制>& plate : g->m_生成层板列表)
            if (const SceneObject* p = plate.ownerObject())
                for (const SceneObject* pane : p->children())
                    if (pane && pane->activeSelf() && !pane->children().empty() &&
                        pane->children().front()->compareTag(场景标签::层板玻璃))
                        ++n;
        return n;
    }

    std::unique_ptr<World> w;
    主逻辑* g = nullptr;
};
}  // namespace

// The autoplayer climbs a few layers and lets go; twenty seconds of the column's spin then turn
// every gap of the ring under the ball past it several times over. Without the panes the ball
// drops back down the rings it climbed.
TEST(GlassFloors, ARestingBallOnTheFirstLevelNeverDropsThroughAGap) {
    IdleRun run(0);
    auto bot = makeAutoplayer(*run.w, seededOptions(7));
    for (int f = 0; f < 60 * 60 && run.g->m_当前层 < 4; ++f) {
        bot->act();
        run.w->step(kDt);
    }
    ASSERT_GE(run.g->m_当前层, 4) << "the autoplayer climbs";
    bot.reset();
    for (int f = 0; f < 60; ++f) run.w->step(kDt);  // the last jump comes down
    const float rest = run.ballY();
    float lowest = rest;
    int bearing = 0;
    for (int f = 0; f < 20 * 60 && !run.g->暂停; ++f) {
        run.w->step(kDt);
        lowest = std::min(lowest, run.ballY());
        bearing = std::max(bearing, run.g->m_玻璃托板->脚下数());
    }
    EXPECT_FALSE(run.g->暂停) << "the run goes on";
    EXPECT_GT(lowest, rest - 0.05f) << "the ball kept its ring";
    EXPECT_GT(bearing, 0) << "panes under the ball were switched on";
    EXPECT_GT(run.panesKept(), 0);
}

// Level 2 on plays the same easy plates with open gaps, and so does the tower of the day.
TEST(GlassFloors, LaterLevelsAndTheDailyTowerPutThePanesAway) {
    for (int level : {1, 9, 99}) {
        IdleRun run(level);
        run.w->step(kDt);
        EXPECT_EQ(run.panesKept(), 0) << "level " << level + 1;
    }
    IdleRun daily(0);
    daily.g->开始每日塔楼();
    daily.w->step(kDt);
    EXPECT_EQ(daily.panesKept(), 0) << "the tower of the day";
}
