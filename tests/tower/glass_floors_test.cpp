// The first level's panes of glass: a resting ball stays on its ring however long the tower turns
// under it, while a jump still goes up through them; other levels put their panes away. Only the
// panes that can still bear the ball are drawn: a ring climbed past fades out, and shows again when
// a continue puts the ball back on it.
#include "tower/glass_floors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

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
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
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
    [[nodiscard]] float shadowFloor() const {
        return g->m_当前小球模型->getComponent<MeshRenderer>()->shadowFloor;
    }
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

    // One ring's panes as the renderer and the physics find them.
    struct Ring {
        float y = 0;                            // the panes' height
        int panes = 0, drawn = 0, bearing = 0;  // drawn: in the renderer's gather; bearing: colliding
        std::set<const Material*> looks;        // the materials of its drawn panes
    };
    // The rings of the current tower that hold panes, lowest first.
    [[nodiscard]] std::vector<Ring> rings() const {
        std::vector<Ring> out;
        for (const Ref<层控制>& plate : g->m_生成层板列表) {
            const SceneObject* p = plate.ownerObject();
            if (!p) continue;
            Ring ring;
            for (const SceneObject* pane : p->children()) {
                if (!pane || pane->children().empty() ||
                    !pane->children().front()->compareTag(场景标签::层板玻璃))
                    continue;
                const auto* look = pane->getComponent<MeshRenderer>();
                ring.y = pane->transform().position().y;
                ++ring.panes;
                if (look && look->enabled && look->material && pane->activeSelf()) {
                    ++ring.drawn;
                    ring.looks.insert(look->material.get());
                }
                if (pane->children().front()->activeSelf()) ++ring.bearing;
            }
            if (ring.panes > 0) out.push_back(ring);
        }
        std::sort(out.begin(), out.end(), [](const Ring& a, const Ring& b) { return a.y < b.y; });
        return out;
    }
    // The ring whose panes collide, the one the ball stands over; -1 when none.
    [[nodiscard]] int bearingRing() const {
        const auto all = rings();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].bearing > 0) return int(i);
        return -1;
    }
    void step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kDt) w->step(kDt);
    }

    std::unique_ptr<World> w;
    主逻辑* g = nullptr;
};

// The panes' own look at the start of a run: every pane of a fresh tower is drawn in it.
const Material* glassLook(const IdleRun& run) {
    std::set<const Material*> looks;
    for (const auto& ring : run.rings()) looks.insert(ring.looks.begin(), ring.looks.end());
    return looks.size() == 1 ? *looks.begin() : nullptr;
}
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
    const float bottom = run.ballY() - run.g->m_玻璃托板->m_球半径;
    EXPECT_NEAR(run.shadowFloor(), bottom, 0.05f) << "the ball's shadow stops at the ring it stands on";
}

// Level 2 on plays the same easy plates with open gaps, and so does the tower of the day; there the
// ball's shadow falls through a gap onto the plate below.
TEST(GlassFloors, LaterLevelsAndTheDailyTowerPutThePanesAway) {
    for (int level : {1, 9, 99}) {
        IdleRun run(level);
        run.w->step(kDt);
        EXPECT_EQ(run.panesKept(), 0) << "level " << level + 1;
    }
    IdleRun daily(0);
    daily.step(0.5f);
    ASSERT_GT(daily.shadowFloor(), MeshRenderer::kNoShadowFloor) << "level 1's glass bears the shadow";
    daily.g->开始每日塔楼();
    daily.step(2 * kDt);
    EXPECT_EQ(daily.panesKept(), 0) << "the tower of the day";
    EXPECT_EQ(daily.shadowFloor(), MeshRenderer::kNoShadowFloor) << "its shadow falls through the gaps";
}

// The ball climbs from one ring of panes to the next: the new ring and those above stay drawn in the
// panes' own look; the ring left behind fades in one look of its own for about 0.3 s and is then no
// longer drawn, or goes at once with reduced motion. The rings under it were never drawn again.
TEST(GlassFloors, ARingTheBallClimbsPastFadesOutAndIsNoLongerDrawn) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        IdleRun run(0);
        run.g->设置减少动效(reduced);
        run.w->step(kDt);
        const Material* glass = glassLook(run);
        ASSERT_NE(glass, nullptr) << "a fresh tower's panes share one look";
        const float clear = glass->color.a;
        auto bot = makeAutoplayer(*run.w, seededOptions(7));
        int from = -1, to = -1;
        for (int f = 0; f < 60 * 60 && to < 0; ++f) {
            bot->act();
            run.w->step(kDt);
            const int b = run.bearingRing();
            if (from >= 0 && b > from)
                to = b;
            else if (b >= 0)
                from = b;
        }
        ASSERT_GE(from, 0) << "the ball stood over a ring of panes";
        ASSERT_EQ(to, from + 1) << "and climbed to the next";
        bot.reset();
        const auto left = [&] { return run.rings()[size_t(from)]; };
        const auto check = [&](const char* when) {
            const auto all = run.rings();
            for (int i = 0; i < from; ++i) EXPECT_EQ(all[size_t(i)].drawn, 0) << when << ": ring " << i;
            for (size_t i = size_t(to); i < all.size(); ++i) {
                EXPECT_EQ(all[i].drawn, all[i].panes) << when << ": ring " << i;
                EXPECT_EQ(all[i].looks, std::set<const Material*>{glass}) << when << ": ring " << i;
            }
            EXPECT_FLOAT_EQ(glass->color.a, clear) << when << ": the panes' own look never fades";
        };
        check("on arrival");
        if (reduced) {
            EXPECT_EQ(left().drawn, 0) << "gone at once";
        } else {
            ASSERT_EQ(left().drawn, left().panes) << "fading, still drawn";
            ASSERT_EQ(left().looks.size(), 1u) << "one look for the ring leaving";
            const Material* fading = *left().looks.begin();
            EXPECT_NE(fading, glass);
            const float first = fading->color.a;
            EXPECT_LT(first, clear);
            run.step(0.2f);
            check("0.2 s on");
            EXPECT_EQ(left().drawn, left().panes) << "0.2 s on, still fading";
            EXPECT_LT(fading->color.a, first);
            EXPECT_GT(fading->color.a, 0);
        }
        run.step(0.15f);
        check("0.35 s on");
        EXPECT_EQ(left().drawn, 0) << "the ring left behind is no longer drawn";
        EXPECT_EQ(run.bearingRing(), to) << "the ball rests on the ring it climbed to";
    }
}

// The run is taken to have ended two rings under the one the ball had climbed to, so the continue
// puts the ball back there: that ring's panes and every ring's above are drawn again at once, in
// the panes' own look; the rings under it stay undrawn.
TEST(GlassFloors, AContinueOntoALowerRingDrawsItsPanesAgain) {
    IdleRun run(0);
    run.w->step(kDt);
    const Material* glass = glassLook(run);
    ASSERT_NE(glass, nullptr);
    auto bot = makeAutoplayer(*run.w, seededOptions(7));
    for (int f = 0; f < 60 * 60 && run.bearingRing() < 4; ++f) {
        bot->act();
        run.w->step(kDt);
    }
    bot.reset();
    run.step(1.0f);
    const int high = run.bearingRing();
    ASSERT_GE(high, 4) << "the autoplayer climbs";
    const int low = high - 2;
    ASSERT_EQ(run.rings()[size_t(low)].drawn, 0) << "a ring climbed past is not drawn";

    run.g->失败表现();
    run.g->m_失败时高度 = run.rings()[size_t(low)].y + 0.1f;
    run.g->继续游戏();
    run.g->续局落位();
    run.w->step(kDt);

    ASSERT_EQ(run.bearingRing(), low) << "the continue put the ball on the lower ring";
    const auto all = run.rings();
    for (int i = 0; i < low; ++i) EXPECT_EQ(all[size_t(i)].drawn, 0) << "ring " << i;
    for (size_t i = size_t(low); i < all.size(); ++i) {
        EXPECT_EQ(all[i].drawn, all[i].panes) << "ring " << i;
        EXPECT_EQ(all[i].looks, std::set<const Material*>{glass}) << "ring " << i;
    }
}
