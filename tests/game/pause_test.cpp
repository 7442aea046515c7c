// The pause panel stops the run where it is: behind it nothing crumbles, turns, dims, rises, falls
// or counts down, however long it stays up, and resuming goes on from exactly that point. Outside
// the pause panel a paused game (the start menu) keeps its routines running.
#include <gtest/gtest.h>

#include <vector>

#include "ball/ball.h"
#include "ball/spin.h"
#include "game/scene_names.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "support/launched_game.h"
#include "platform/ui/text.h"
#include "rewards/coin_flight.h"
#include "tower/plate.h"
#include "ui/timed_notice.h"

namespace {
// Everything of a run that moves or changes with time.
struct RunState {
    size_t plates = 0;
    int broken = 0;
    Quat spin, tower;
    float speed = 0, mainLight = 0, ballLight = 0, fogStart = 0, noticeLeft = 0;
    Vec3 ball, ballVelocity, hazard;
    bool noticeUp = false;
    std::vector<Vec3> coins;  // the coins on their way to the counter

    static RunState of(LaunchedGame& t) {
        主逻辑& g = *t.g;
        RunState s;
        s.plates = g.m_生成层板列表.size();
        s.broken = g.m_本次破碎数;
        s.spin = g.m_柱子自旋转->transform().rotation();
        s.tower = g.m_大圆柱->transform().rotation();
        s.speed = g.m_柱子自旋转->旋转速度;
        s.mainLight = g.m_主光源1->intensity;
        s.ballLight = g.m_球光源->intensity;
        s.fogStart = t.world->renderSettings().fogStartDistance;
        s.ball = g.m_当前小球控制->transform().position();
        s.ballVelocity = g.m_当前小球控制->object().getComponent<Rigidbody>()->velocity();
        s.hazard = g.m_当前深渊->transform().position();
        s.noticeLeft = g.m_通用提示框->m_自动隐藏倒计时;
        s.noticeUp = g.m_通用提示框->m_关联UIE->isShown();
        t.world->forEachObject([&](SceneObject& o) {
            if (o.activeInHierarchy() && o.getComponent<目标跟随2D>())
                s.coins.push_back(o.transform().position());
        });
        return s;
    }
};

// A run caught in the middle of everything: a dark phase under way, the crumbling past its start
// with the hazard let loose and the notice up, the column turning, and the ball falling through
// the hole its broken plate left.
void midRun(LaunchedGame& t) {
    t.tapControl(场景物体::开始游戏按钮);
    主逻辑& g = *t.g;
    for (int i = 0; i < 4000 && g.m_主光源1->intensity == 1.35f; ++i) t.step();
    ASSERT_NE(g.m_主光源1->intensity, 1.35f) << "a dark phase comes within 70 s";
    g.m_本次最高得分 = 20;  // past the 14 layers that start the crumbling
    // The lowest plates break in turn until the one bearing the ball goes.
    auto falling = [&] { return g.m_当前小球控制->object().getComponent<Rigidbody>()->velocity().y < -0.5f; };
    for (int i = 0; i < 600 && (g.m_本次破碎数 == 0 || !falling()); ++i) t.step();
    ASSERT_GT(g.m_本次破碎数, 0);
    t.step(10);
    ASSERT_FALSE(g.暂停);
    ASSERT_LT(g.m_当前小球控制->object().getComponent<Rigidbody>()->velocity().y, -0.5f);
}
}  // namespace

TEST(PausePanel, ThirtySecondsBehindItChangeNothingOfTheRun) {
    LaunchedGame t;
    midRun(t);
    t.g->播放金币飞过动画(t.g->m_当前得分文本2->object());  // as a collected gem sends them
    t.tapControl("暂停按钮");
    ASSERT_TRUE(t.g->暂停);
    ASSERT_TRUE(t.shown("暂停界面"));
    const RunState before = RunState::of(t);
    ASSERT_TRUE(before.noticeUp);
    ASSERT_FALSE(before.coins.empty()) << "the coins are still on their way";
    t.step(1500);  // thirty seconds
    const RunState after = RunState::of(t);
    EXPECT_EQ(after.plates, before.plates) << "no plate broke";
    EXPECT_EQ(after.broken, before.broken);
    EXPECT_EQ(after.spin, before.spin) << "the column did not turn";
    EXPECT_EQ(after.tower, before.tower);
    EXPECT_EQ(after.speed, before.speed) << "no timed speed change";
    EXPECT_EQ(after.mainLight, before.mainLight) << "the dark phase stood still";
    EXPECT_EQ(after.ballLight, before.ballLight);
    EXPECT_EQ(after.fogStart, before.fogStart);
    EXPECT_EQ(after.ball, before.ball) << "the ball hangs where it was";
    EXPECT_EQ(after.ballVelocity, before.ballVelocity);
    EXPECT_EQ(after.hazard, before.hazard);
    EXPECT_EQ(after.noticeLeft, before.noticeLeft) << "the notice's countdown stood still";
    EXPECT_TRUE(after.noticeUp);
    EXPECT_EQ(after.coins, before.coins) << "the coins hang where they were";
    EXPECT_FLOAT_EQ(t.g->m_通用提示框->m_关联UIE->animationAlpha(), 1.0f) << "the panels still fade";
}

// Resuming goes on from the same point: the falling ball keeps its speed, the next plate breaks,
// the column turns and the dark phase moves on, each within the time it had left.
TEST(PausePanel, ResumingGoesOnFromWhereTheRunStood) {
    LaunchedGame t;
    midRun(t);
    t.tapControl("暂停按钮");
    t.step(500);
    const RunState before = RunState::of(t);
    t.tapControl("暂停继续按钮");  // resumes on the release frame; one frame of play follows
    ASSERT_FALSE(t.g->暂停);
    EXPECT_FALSE(t.shown("暂停界面"));
    const RunState resumed = RunState::of(t);
    EXPECT_NEAR(resumed.ballVelocity.y, before.ballVelocity.y - 9.0f * 0.02f, 0.2f)
        << "the fall goes on at the speed it had, a frame of gravity on";
    EXPECT_LT(resumed.ball.y, before.ball.y);
    EXPECT_NE(resumed.spin, before.spin) << "the column turns again";
    t.step(100);  // two seconds: the crumbling's interval is at most that
    EXPECT_GT(t.g->m_本次破碎数, before.broken);
    EXPECT_NE(t.g->m_主光源1->intensity, before.mainLight) << "the dark phase goes on, a step each 0.1 s";
}

// Leaving the pause panel for the menu lets time flow again: behind the menu the column turns and
// the routines run, as they do behind any panel but the pause panel.
TEST(PausePanel, TheMenuBehindItKeepsItsRoutinesRunning) {
    LaunchedGame t;
    t.tapControl(场景物体::开始游戏按钮);
    t.step(10);
    t.tapControl("暂停按钮");
    t.tapControl(场景物体::暂停菜单按钮);
    ASSERT_TRUE(t.g->暂停);
    ASSERT_TRUE(t.shown(界面组::控制面板));
    const Quat spin = t.g->m_柱子自旋转->transform().rotation();
    t.step(50);
    EXPECT_NE(t.g->m_柱子自旋转->transform().rotation(), spin);
    EXPECT_FLOAT_EQ(t.world->time().timeScale(), 1.0f);
}
