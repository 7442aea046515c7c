// The ghost of a level's best run in the real main scene, played by the seeded autoplayer: the
// track a run leaves, which run's track is kept, the faint ball that climbs beside the next run,
// and that it changes nothing of that run.
#include "ball/ghost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "ball/ball.h"
#include "game/controller.h"
#include "game/keys.h"
#include "tower/difficulty.h"
#include "launch/analytics_setup.h"
#include "launch/autoplayer.h"
#include "launch/game_world.h"
#include "launch/options.h"
#include "support/seeded_game.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/analytics_outbox.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"

namespace {
constexpr float kDt = 0.02f;  // five frames a sample, so samples fall on frames
constexpr float kHalfStep = 幽灵轨迹::kHeightStep / 2 + 1e-4f;

// The ball's height at every running frame of one run, by the run time the test counts itself.
struct Trace {
    std::vector<float> heights;  // [n]: after n running frames (n × kDt seconds of run)
    [[nodiscard]] float at(double seconds) const { return heights.at(size_t(std::lround(seconds / kDt))); }
};

class GhostRun : public ::testing::Test {
protected:
    explicit GhostRun(bool humanPlayer = false, int ghostOff = -1) {
        Options o = seededOptions(7);
        o.humanPlayer = humanPlayer;
        w = seededGame(o, kDt, [&](SettingsStore& s) {
            if (ghostOff >= 0) s.setInt(存档键::幽灵关闭, ghostOff);
        });
        g = 主逻辑::m_唯一实例.get();
        ghost = g->m_幽灵小球.get();
        bot = makeAutoplayer(*w, o);
    }
    ~GhostRun() override {
        bot.reset();
        w.reset();
        主逻辑::m_唯一实例.reset();
    }
    void frame() {
        bot->act();
        w->step(kDt);
    }
    // Through the menus into a fresh run, its start height traced.
    void start() {
        for (int f = 0; f < 3000 && g->暂停; ++f) frame();
        ASSERT_FALSE(g->暂停) << "the autoplayer starts a run";
        trace = {{g->m_当前小球控制->transform().position().y}};
    }
    // `seconds` of play, or less if the run ends first; each running frame traced.
    void play(
        double seconds, const std::function<void()>& each = [] {}) {
        for (int f = 0; f < int(std::lround(seconds / kDt)) && !g->暂停; ++f) {
            frame();
            if (g->暂停) break;
            trace.heights.push_back(g->m_当前小球控制->transform().position().y);
            each();
        }
    }
    [[nodiscard]] std::optional<幽灵轨迹> stored(int level = 1) const {
        return 幽灵轨迹::解码(w->store().getString(存档键::幽灵轨迹(level)));
    }
    [[nodiscard]] Vec3 ballAt() const { return g->m_当前小球控制->transform().position(); }
    [[nodiscard]] Vec3 ghostAt() const { return ghost->transform().position(); }

    std::unique_ptr<World> w;
    主逻辑* g = nullptr;
    幽灵小球* ghost = nullptr;
    std::unique_ptr<Autoplayer> bot;
    Trace trace;
};
}  // namespace

TEST_F(GhostRun, ARunLeavesItsTrackForItsLevelWithinAHeightStep) {
    ASSERT_NE(ghost, nullptr) << "the main scene has a ghost";
    start();
    play(3.0);
    ASSERT_FALSE(g->暂停) << "the autoplayer climbs for three seconds";
    EXPECT_NEAR(ghost->运行秒(), 3.0, 1e-4);
    g->失败表现();
    EXPECT_TRUE(w->store().getString(存档键::幽灵轨迹(2)).empty()) << "only the level played";
    const auto track = stored();
    ASSERT_TRUE(track) << w->store().getString(存档键::幽灵轨迹(1));
    EXPECT_EQ(track->m_得分, g->m_本次最高得分);
    EXPECT_GE(track->m_得分, 2) << "the run climbed";
    EXPECT_EQ(track->m_时长毫秒, 3000);
    ASSERT_EQ(track->m_高度.size(), 31u) << "ten samples a second, the start's first";
    for (int k = 0; k < 31; ++k)
        EXPECT_NEAR(track->高度于(k * 0.1), trace.at(k * 0.1), kHalfStep) << "sample " << k;
}

// Runs of one launch end in turn; after each the level keeps the best of them: a failure, a win and
// a run given up from the pause panel all count, a worse run leaves the kept track as it was, a better one
// takes its place.
TEST_F(GhostRun, TheLevelKeepsItsBestRunsTrack) {
    enum class Ending { failed, won, leftFromPause };
    struct Case {
        const char* name;
        double seconds;
        Ending ending;
        bool kept;  // this run's track is the one kept afterwards
    };
    std::string keptText;
    int keptScore = 0;
    for (auto c : {Case{"first run", 3.0, Ending::failed, true},
                   Case{"lower score, shorter", 0.2, Ending::failed, false},
                   Case{"higher score, won", 8.0, Ending::won, true},
                   Case{"lower score, failed", 3.0, Ending::failed, false},
                   Case{"higher score, left for the menu", 12.0, Ending::leftFromPause, true},
                   Case{"lower score, left for the menu", 3.0, Ending::leftFromPause, false}}) {
        start();
        play(c.seconds);
        ASSERT_FALSE(g->暂停) << c.name << ": the run is still on";
        if (c.kept && !keptText.empty()) {
            ASSERT_GT(g->m_本次最高得分, keptScore) << c.name;
        }
        if (!c.kept) {
            ASSERT_LT(g->m_本次最高得分, keptScore) << c.name;
        }
        const int score = g->m_本次最高得分;
        if (c.ending == Ending::won) {
            g->过关表现();
        } else if (c.ending == Ending::failed) {
            g->失败表现();
        } else {
            w->find("暂停按钮")->getComponent<Button>()->click();
            w->step(kDt);
            w->find("暂停菜单按钮")->getComponent<Button>()->click();
            w->step(kDt);
            ASSERT_TRUE(g->暂停) << c.name << ": back at the menu";
        }
        const std::string text = w->store().getString(存档键::幽灵轨迹(1));
        if (c.kept) {
            EXPECT_NE(text, keptText) << c.name;
            ASSERT_TRUE(stored()) << c.name;
            EXPECT_EQ(stored()->m_得分, score) << c.name;
            keptText = text, keptScore = score;
        } else {
            EXPECT_EQ(text, keptText) << c.name;
        }
    }
}

// The next run of the level shows the best run beside the ball: at each sample the ghost is at the
// height the best run's ball had at that run time, on the ball's ring a little round the tower,
// with nothing physical about it; once that run's track is over it rests where the track ended.
TEST_F(GhostRun, TheNextRunClimbsBesideTheBestRunsBall) {
    start();
    EXPECT_FALSE(ghost->显示中()) << "no best run yet";
    play(2.0);
    g->失败表现();
    const Trace best = trace;
    start();
    play(4.0, [&] {
        ASSERT_TRUE(ghost->显示中());
        const double t = ghost->运行秒();
        const int frames = int(std::lround(t / kDt));
        if (frames % 5 == 0 && t <= 2.0) {
            ASSERT_NEAR(ghostAt().y, best.at(t), kHalfStep) << "at " << t << " s";
        }
        if (t > 2.05) {
            ASSERT_NEAR(ghostAt().y, best.heights.back(), kHalfStep) << "rests, at " << t << " s";
        }
        const Vec3 ball = ballAt(), at = ghostAt();
        ASSERT_NEAR(glm::length(Vec2(at.x, at.z)), glm::length(Vec2(ball.x, ball.z)), 1e-4f);
        ASSERT_GT(glm::length(Vec2(at.x - ball.x, at.z - ball.z)), 0.45f) << "clear of the ball";
    });
    ASSERT_FALSE(g->暂停) << "the second run lasted";
    std::vector<Collider*> colliders;
    ghost->object().getComponentsInChildren(colliders, true);
    EXPECT_TRUE(colliders.empty());
    EXPECT_EQ(ghost->object().getComponentInChildren<Rigidbody>(true), nullptr);
    const auto* look = ghost->object().getComponent<MeshRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->enabled);
    EXPECT_LT(look->material->color.a, 0.6f) << "see-through";
    EXPECT_NE(look->material, g->m_当前小球模型->getComponent<MeshRenderer>()->material);
}

// The pause panel holds the ghost where it stands; behind the failure panel it goes with the ball,
// and a continue brings it back at the run time the run had, going on from there. The run's clock
// reads the run's state as each frame's hooks leave it, so a change made between two frames, as
// here, shows a frame late: the clock is checked to within one frame.
TEST_F(GhostRun, PauseHoldsTheGhostAndAContinueGoesOnWithIt) {
    start();
    play(6.0);
    g->失败表现();
    start();
    play(1.0);
    ASSERT_TRUE(ghost->显示中());
    const Vec3 held = ghostAt();
    const double clock = ghost->运行秒();
    g->暂停面板暂停();
    for (int f = 0; f < 300; ++f) w->step(kDt);
    EXPECT_EQ(ghostAt(), held) << "under the pause panel";
    EXPECT_TRUE(ghost->显示中());
    EXPECT_EQ(ghost->运行秒(), clock);
    g->暂停面板继续();
    play(1.0);
    EXPECT_NEAR(ghost->运行秒(), clock + 1.0, kDt + 1e-4);

    g->失败表现();
    w->step(kDt);
    const double failedAt = ghost->运行秒();
    for (int f = 0; f < 100; ++f) w->step(kDt);
    EXPECT_FALSE(ghost->显示中()) << "it goes with the ball";
    EXPECT_FALSE(ghost->object().getComponent<MeshRenderer>()->enabled);
    EXPECT_EQ(ghost->运行秒(), failedAt) << "no run time behind the failure panel";
    w->find("继续游戏按钮")->getComponent<Button>()->click();
    play(0.5);
    EXPECT_TRUE(ghost->显示中());
    EXPECT_NEAR(ghost->运行秒(), failedAt + 0.5, kDt + 1e-4) << "the same run goes on";
}

// Only "幽灵关闭" = 1 switches the ghost off, and only a readable track of the level played shows.
TEST(GhostShown, OnlyWhenSwitchedOnWithTheLevelsReadableTrack) {
    幽灵轨迹 made;
    made.m_得分 = 3;
    made.m_时长毫秒 = 1000;
    for (int k = 0; k <= 10; ++k) made.记录(k * 0.1, -17.5f + 0.1f * float(k));
    struct Case {
        int off;  // -1: never set
        int level;
        std::string text;
        bool shown;
    };
    for (const auto& c : {Case{-1, 1, made.编码(), true}, Case{0, 1, made.编码(), true},
                          Case{2, 1, made.编码(), true}, Case{1, 1, made.编码(), false},
                          Case{-1, 2, made.编码(), false}, Case{-1, 1, "1;3;1000;g", false}}) {
        auto w = seededGame(seededOptions(7), kDt, [&](SettingsStore& s) {
            if (c.off >= 0) s.setInt(存档键::幽灵关闭, c.off);
            s.setString(存档键::幽灵轨迹(c.level), c.text);
        });
        主逻辑& g = *主逻辑::m_唯一实例;
        g.重新游戏();
        for (int f = 0; f < 10; ++f) w->step(kDt);
        const 幽灵小球& ghost = *g.m_幽灵小球;
        EXPECT_EQ(ghost.显示中(), c.shown) << "off " << c.off << ", level " << c.level << ": " << c.text;
        EXPECT_EQ(ghost.object().getComponent<MeshRenderer>()->enabled, c.shown);
        if (c.shown) {
            EXPECT_NEAR(ghost.transform().position().y, made.高度于(ghost.运行秒()), 1e-4f);
        }
        g.失败表现();
        EXPECT_TRUE(幽灵轨迹::解码(w->store().getString(存档键::幽灵轨迹(1))))
            << "a run leaves its track, the ghost shown or not, over one that cannot be read";
        w.reset();
        主逻辑::m_唯一实例.reset();
    }
}

// The tower of the day is built from the date, not from a level's: it shows no level's ghost and
// leaves its own run's track to none, whichever level's difficulty it borrows.
TEST(GhostShown, NeverInTheTowerOfTheDay) {
    幽灵轨迹 made;
    made.m_得分 = 1;
    made.m_时长毫秒 = 1000;
    for (int k = 0; k <= 10; ++k) made.记录(k * 0.1, -17.5f);
    auto w = seededGame(seededOptions(7), kDt, [&](SettingsStore& s) {
        for (int level = 1; level <= kLevelCount; ++level) s.setString(存档键::幽灵轨迹(level), made.编码());
    });
    主逻辑& g = *主逻辑::m_唯一实例;
    g.开始每日塔楼();
    ASSERT_TRUE(g.m_每日塔楼);
    for (int f = 0; f < 100 && !g.暂停; ++f) {
        w->step(kDt);
        EXPECT_FALSE(g.m_幽灵小球->显示中()) << "frame " << f;
    }
    g.m_本次最高得分 = 99;  // a daily best that would beat the kept track of its level
    g.失败表现();
    EXPECT_EQ(w->store().getString(存档键::幽灵轨迹(g.本局关卡() + 1)), made.编码());
    w.reset();
    主逻辑::m_唯一实例.reset();
}

// Seeded runs by the player with human limits end on the same frame with the same score whether
// the ghost of the first run climbs beside the second or not.
TEST(GhostShown, ChangesNothingOfTheRun) {
    struct Ending {
        uint64_t frame;
        int score;
        bool won;
        bool operator==(const Ending&) const = default;
    };
    auto endings = [](int off, bool& ghostSeen) {
        Options o = seededOptions(7);
        o.humanPlayer = true;
        auto w = seededGame(o, kDt, [&](SettingsStore& s) { s.setInt(存档键::幽灵关闭, off); });
        主逻辑& g = *主逻辑::m_唯一实例;
        auto bot = makeAutoplayer(*w, o);
        std::vector<Ending> out;
        bool running = false;
        for (int f = 0; f < 30000 && out.size() < 3; ++f) {
            bot->act();
            w->step(kDt);
            ghostSeen = ghostSeen || g.m_幽灵小球->显示中();
            if (running && g.暂停) out.push_back({w->time().frameCount(), g.m_本次最高得分, g.m_本次已过关});
            running = !g.暂停;
        }
        bot.reset();
        w.reset();
        主逻辑::m_唯一实例.reset();
        return out;
    };
    bool seenOn = false, seenOff = false;
    const auto on = endings(0, seenOn), off = endings(1, seenOff);
    ASSERT_EQ(on.size(), 3u) << "three runs end";
    EXPECT_TRUE(seenOn);
    EXPECT_FALSE(seenOff);
    for (size_t i = 0; i < on.size(); ++i) {
        EXPECT_EQ(on[i].frame, off[i].frame) << "run " << i + 1;
        EXPECT_EQ(on[i].score, off[i].score) << "run " << i + 1;
        EXPECT_EQ(on[i].won, off[i].won) << "run " << i + 1;
    }
}
