// The tower turns only by the player's own drag: a drag a failure cut short, coasting left from the
// last run and the column's own spin never turn a new tower, and a short tap leaves it still.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ball/spin.h"
#include "game/scene_names.h"
#include "support/launched_game.h"

namespace {
float towerAngle(LaunchedGame& t) {
    return t.g->m_大圆柱->transform().localEulerAngles().y;
}
void fail(LaunchedGame& t) {
    t.g->失败表现();
    t.step(3);
}
}  // namespace

TEST(DragAndSpin, TheNewTowerDoesNotMoveUntilThePlayerDragsIt) {
    struct Case {
        const char* what;
        std::function<void(LaunchedGame&)> beforeRestart;  // what the last run left behind
    };
    const std::vector<Case> cases{
        {"a drag cut short by a failure, released while paused",
         [](LaunchedGame& t) {
             t.world->input().press({200, 500});
             t.step(2);
             t.world->input().move({600, 500});
             t.step(2);
             fail(t);
             t.world->input().release();
             t.step(2);
         }},
        {"a fling coasting when the run ended",
         [](LaunchedGame& t) {
             t.world->input().press({200, 500});
             t.step();
             for (float x = 260; x <= 800; x += 60) {
                 t.world->input().move({x, 500});
                 t.step();
             }
             t.world->input().release();
             t.step();
             EXPECT_NE(t.g->m_旋转惯性角速度, 0.0f) << "the fling coasts";
             fail(t);
         }},
    };
    for (const auto& c : cases) {
        LaunchedGame t;
        t.tapControl(场景物体::开始游戏按钮);
        t.step(10);
        c.beforeRestart(t);
        t.tapControl("重新开始按钮");
        t.step(5);
        ASSERT_FALSE(t.g->暂停) << c.what;
        const float start = towerAngle(t);
        EXPECT_EQ(t.g->m_旋转惯性角速度, 0.0f) << c.what << ": the level starts with no coasting";
        t.world->input().press({900, 500});  // a press at another x
        t.step(6);
        EXPECT_NEAR(towerAngle(t), start, 1e-3f) << c.what;
        t.world->input().release();
        t.step(10);
        EXPECT_NEAR(towerAngle(t), start, 1e-3f) << c.what << ": nothing coasts after the release";
    }
}

// The column spins on its own object above the tower root, so a one-frame tap measures no turn.
TEST(DragAndSpin, AQuickTapWithTheSpinOnLeavesNoCoasting) {
    LaunchedGame t;
    t.tapControl(场景物体::开始游戏按钮);
    t.step(60);  // the spin has turned the column for a while
    ASSERT_GT(std::abs(t.g->m_柱子自旋转->旋转速度), 0.1f);
    const float start = towerAngle(t);
    const float spun = t.g->m_柱子自旋转->transform().localEulerAngles().y;
    t.world->input().tap({540, 400});
    t.step(20);
    EXPECT_EQ(t.g->m_旋转惯性角速度, 0.0f);
    EXPECT_NEAR(towerAngle(t), start, 1e-3f) << "the tower root moves only by drag";
    EXPECT_NE(t.g->m_柱子自旋转->transform().localEulerAngles().y, spun) << "the column still spins";
}
