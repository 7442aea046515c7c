// Playing with keys or a gamepad: the jump button jumps through the tap's path (energy and the jump
// sound), a held turn turns the tower steadily the way a drag to that side does, and letting go of
// a turn neither jumps nor coasts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ball/drag_binding.h"
#include "game/run_fixture.h"
#include "platform/input/input.h"

namespace {
// The run fixture with a tower root and the drag binding that turns it each frame, on a screen
// 1000 pixels wide.
class KeysPlay : public RunFixture {
protected:
    KeysPlay() {
        world->screen().setSize(1000, 2000);
        tower = &world->createObject("大圆柱");
        g->m_大圆柱 = tower;
        world->createObject("拖动旋转").addComponent<拖动旋转绑定>();
    }
    [[nodiscard]] float angle() const { return tower->transform().localEulerAngles().y; }
    // How far the tower turned since `from`, folded into [-180, 180).
    [[nodiscard]] float turnedFrom(float from) const {
        return std::fmod(angle() - from + 540.0f, 360.0f) - 180.0f;
    }
    Input& in() { return world->input(); }

    SceneObject* tower = nullptr;
};
}  // namespace

// Each way of jumping spends one energy and plays the jump sound once; while paused none does.
TEST_F(KeysPlay, TheJumpButtonJumpsAsATapDoes) {
    struct Case {
        const char* name;
        std::function<void(Input&)> jump;
    };
    const Case cases[]{
        {"tap",
         [](Input& i) {
             i.tap({500, 500});
         }},
        {"jump key",
         [](Input& i) {
             i.pressButton(InputButton::Jump);
             i.releaseButton(InputButton::Jump);
         }},
    };
    for (const auto& c : cases) {
        RunFixture::step();
        const int sounds = jumpSound->playCount();
        g->暂停 = true;
        g->m_跳跃能量 = 5;
        c.jump(in());
        step(3);
        EXPECT_EQ(jumpSound->playCount(), sounds) << c.name << " while paused";
        EXPECT_FLOAT_EQ(g->m_跳跃能量, 5) << c.name << " while paused";

        run(0);
        g->m_跳跃能量 = 5;
        c.jump(in());
        step(2);
        EXPECT_EQ(jumpSound->playCount(), sounds + 1) << c.name;
        EXPECT_NEAR(g->m_跳跃能量, 4 + 2 * kFrameTime, 1e-4f) << c.name << " spends one energy";
        EXPECT_GT(body->velocity().y, 0) << c.name << " sends the ball up";
    }
}

TEST_F(KeysPlay, AJumpKeyHeldDownJumpsOnce) {
    run(0);
    g->m_跳跃能量 = 5;
    in().pressButton(InputButton::Jump);
    step(30);
    in().releaseButton(InputButton::Jump);
    step(2);
    EXPECT_EQ(jumpSound->playCount(), 1);
}

// A second of a held turn turns the tower 120 degrees, to the side a drag that way turns it
// (a drag to the right lowers the angle); its release neither jumps nor coasts.
TEST_F(KeysPlay, AHeldTurnTurnsSteadilyAndItsReleaseDoesNotJump) {
    struct Case {
        InputButton key;
        float turned;
    };
    for (auto c : {Case{InputButton::TurnLeft, 120}, Case{InputButton::TurnRight, -120}}) {
        run(0);
        g->m_跳跃能量 = 5;
        const int sounds = jumpSound->playCount();
        tower->transform().setLocalEulerAngles(Vec3(0, 100, 0));
        in().pressButton(c.key);
        step(50);  // one second
        EXPECT_NEAR(turnedFrom(100), c.turned, 1e-2f);
        in().releaseButton(c.key);
        step();
        const float released = angle();
        step(10);
        EXPECT_NEAR(angle(), released, 1e-4f) << "a key turn stops where it is let go";
        EXPECT_NEAR(turnedFrom(100), c.turned, 1e-2f);
        EXPECT_EQ(jumpSound->playCount(), sounds) << "the release of a turn is no tap";
        EXPECT_GE(g->m_跳跃能量, 5);
    }
    // The same side as a drag: 0.3 of the screen to the right is the right key's second.
    run(0);
    tower->transform().setLocalEulerAngles(Vec3(0, 100, 0));
    in().press({300, 900});
    step();
    in().move({600, 900});
    step();
    EXPECT_NEAR(turnedFrom(100), -120, 1e-2f);
    in().release();
    step();
}

// A stick turns in proportion to its lean; a turn key stops a fling's coast as a press would; the
// pointer, while down, has the tower to itself.
TEST_F(KeysPlay, TheTurnSharesTheTowerWithTheDrag) {
    run(0);
    tower->transform().setLocalEulerAngles(Vec3(0, 100, 0));
    in().setStickTurn(-0.5f);
    step(50);
    EXPECT_NEAR(turnedFrom(100), 60, 1e-2f) << "half a lean, half the rate";
    in().setStickTurn(0);
    step();

    g->m_旋转惯性角速度 = 80;  // coasting from a fling
    in().pressButton(InputButton::TurnRight);
    step();
    EXPECT_EQ(g->m_旋转惯性角速度, 0) << "the key stops the coast";
    in().releaseButton(InputButton::TurnRight);
    step();

    const float before = angle();
    in().pressButton(InputButton::TurnRight);
    in().press({500, 900});
    step(10);
    EXPECT_NEAR(turnedFrom(before), 0, 1e-3f) << "a pointer held still holds the tower";
    in().release();
    in().releaseButton(InputButton::TurnRight);
    step(2);
}

// Paused (the pause panel, the failure panel, the menu) the tower does not turn.
TEST_F(KeysPlay, ATurnWhilePausedLeavesTheTower) {
    step();
    g->暂停 = true;
    in().pressButton(InputButton::TurnLeft);
    step(20);
    EXPECT_NEAR(turnedFrom(0), 0, 1e-4f);
}
