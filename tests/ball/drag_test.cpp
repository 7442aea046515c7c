// Turning the tower by a horizontal drag: the angle follows the pointer, a release coasts at the
// mean of the last drag speeds (clamped, and nothing below 10 degrees per second), and coasting
// decays by game time until it stops.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "support/world_fixture.h"

namespace {
// The controller's operations only (its object is hidden, so no start-up hooks), a bare tower
// root and a screen 1000 pixels wide: a pixel of drag is 0.4 degrees of tower.
class Drag : public WorldFixture {
protected:
    Drag() {
        world->screen().setSize(1000, 2000);
        SceneObject& o = world->createObject("主逻辑");
        o.setActive(false);
        g = &o.addComponent<主逻辑>();
        tower = &world->createObject("大圆柱");
        g->m_大圆柱 = tower;
    }

    // One frame with the queued pointer events, then the drag rotation's once-a-frame call.
    void frame(float dt = kDt) {
        step(1, dt);
        g->旋转操作控制();
    }
    void setAngle(float degrees) { tower->transform().setLocalEulerAngles(Vec3(0, degrees, 0)); }
    [[nodiscard]] float angle() const { return tower->transform().localEulerAngles().y; }
    // How far the tower turned from `from` to now, folded into [-180, 180).
    [[nodiscard]] float turnedFrom(float from) const {
        const float d = std::fmod(angle() - from + 540.0f, 360.0f) - 180.0f;
        return d;
    }
    // Presses at x, then one held frame per entry of moves, each moving the pointer by that many
    // pixels; returns the coasting speed of the release (what the tower turns on the release frame,
    // per second).
    float dragAndRelease(const std::vector<float>& moves, float x = 500) {
        world->input().press({x, 900});
        frame();
        for (float dx : moves) {
            x += dx;
            world->input().move({x, 900});
            frame();
        }
        const float before = angle();
        world->input().release();
        frame();
        return turnedFrom(before) / kDt;
    }

    static constexpr float kDt = 0.1f;
    主逻辑* g = nullptr;
    SceneObject* tower = nullptr;
};
}  // namespace

TEST_F(Drag, TowerFollowsThePointerFourHundredDegreesPerScreenWidth) {
    struct Case {
        float pressAngle, pressX, dragX, angle;
    };
    for (auto c :
         {Case{0, 500, 0, 200}, Case{0, 500, 1000, 160}, Case{30, 500, 750, 290}, Case{350, 200, 100, 30}}) {
        setAngle(c.pressAngle);
        g->m_旋转惯性角速度 = 0;
        world->input().press({c.pressX, 900});
        frame();
        EXPECT_NEAR(turnedFrom(c.pressAngle), 0, 1e-3f) << "the press frame keeps the angle";
        world->input().move({c.dragX, 700});
        frame();
        EXPECT_NEAR(turnedFrom(c.angle), 0, 1e-3f) << "from " << c.pressX << " to " << c.dragX;
        const Vec3 e = tower->transform().localEulerAngles();
        EXPECT_NEAR(std::fmod(e.x + 180, 360) - 180, 0, 1e-3f) << "only about the vertical axis";
        EXPECT_NEAR(std::fmod(e.z + 180, 360) - 180, 0, 1e-3f);
        world->input().release();
        frame();
    }
}

// The release takes the mean of the speed history, clamps it to 100 either way and drops anything
// below 10; an empty history keeps the speed measured last.
TEST_F(Drag, ReleaseCoastsAtTheClampedMeanOfTheHistory) {
    struct Case {
        std::vector<float> history;
        float speedBefore, coast;
    };
    const Case cases[]{
        {{10, 30}, 0, 20}, {{-40, -20, 0}, 0, -20}, {{500, 300}, 0, 100}, {{-150}, 0, -100},
        {{10}, 0, 10},     {{-10}, 0, -10},         {{9.99f}, 0, 0},      {{-9.99f}, 0, 0},
        {{}, 42, 42},      {{}, 420, 100},          {{}, 9, 0},
    };
    for (const auto& c : cases) {
        world->input().press({500, 900});
        frame();
        g->m_历史角速度.assign(c.history.begin(), c.history.end());
        g->m_旋转惯性角速度 = c.speedBefore;
        const float before = angle();
        world->input().release();
        frame();
        const float coast = turnedFrom(before) / kDt;
        EXPECT_NEAR(coast, c.coast, 1e-2f)
            << "history of " << c.history.size() << ", speed " << c.speedBefore;
        EXPECT_FALSE(g->上次鼠标是否按下);
        g->m_旋转惯性角速度 = 0;
    }
}

// Only the last six drag frames count. The press frame measures 0 here; one fling frame of 120
// degrees per second among zeros shows how many entries the mean takes.
TEST_F(Drag, ReleaseAveragesTheLastSixDragFrames) {
    struct Case {
        std::vector<float> moves;  // pixels per held frame; -30 px in 0.1 s is 120 degrees per second
        float coast;
    };
    const Case cases[]{
        {{-30, 0, 0, 0, 0, 0}, 20},        // the press frame's 0 has dropped out: 120 / 6
        {{-30, 0, 0, 0, 0, 0, 0}, 0},      // the fling is the seventh entry back: gone
        {{-5, -5, -5, -5, -5, -5}, 20},    // steady 20 degrees per second
        {{30, 30, 30, 30, 30, 30}, -100},  // -120 degrees per second, clamped
    };
    for (const auto& c : cases) {
        g->m_上次旋转角度 = 0;
        setAngle(0);
        EXPECT_NEAR(dragAndRelease(c.moves), c.coast, 1e-2f) << c.moves.size() << " frames";
        g->m_旋转惯性角速度 = 0;
    }
}

// Each call turns the tower by speed x frame time about its own vertical axis, then the speed
// falls by 0.85 per 1/60 s of game time, and stops once below 0.05.
TEST_F(Drag, CoastingDecaysBySixtiethsOfASecondAndStopsBelowAFiftieth) {
    constexpr float k60 = 1.0f / 60, k30 = 1.0f / 30;
    struct Case {
        float speed, dt, turned, after;
    };
    for (auto c : {Case{100, k60, 100 * k60, 85}, Case{100, k30, 100 * k30, 72.25f},
                   Case{-40, k60, -40 * k60, -34}, Case{0.06f, k60, 0.001f, 0.051f},
                   Case{0.0588f, k60, 0.00098f, 0}, Case{-0.0588f, k60, -0.00098f, 0}}) {
        setAngle(90);
        g->m_旋转惯性角速度 = c.speed;
        frame(c.dt);
        EXPECT_NEAR(turnedFrom(90), c.turned, 2e-4f) << "speed " << c.speed << " dt " << c.dt;
        EXPECT_NEAR(g->m_旋转惯性角速度, c.after, 1e-4f) << "speed " << c.speed << " dt " << c.dt;
        if (c.after == 0) {
            const float stopped = angle();
            frame(c.dt);
            EXPECT_FLOAT_EQ(angle(), stopped) << "a stopped tower stays";
        }
    }
}

// A fling coasts about as far at 30 frames a second as at 60 (it went twice as far when the speed
// fell by 0.85 every frame).
TEST_F(Drag, AFlingCoastsAboutAsFarAt30FpsAsAt60) {
    const auto coast = [&](int fps) {
        setAngle(90);
        g->m_旋转惯性角速度 = 100;
        float turned = 0;
        for (int i = 0; i < 3 * fps; ++i) {
            const float before = angle();
            frame(1.0f / float(fps));
            turned += turnedFrom(before);
        }
        return turned;
    };
    const float at60 = coast(60);
    EXPECT_NEAR(at60, 100.0f / 60 / 0.15f, 0.1f);
    EXPECT_NEAR(coast(30) / at60, 1.0f, 0.1f);
}

// A press while the tower coasts stops it where it is, and the drag goes on from there. The
// press frame's speed is measured against the last target of the previous drag, so a tap that
// follows a fling coasts again (clamped to 100).
TEST_F(Drag, PressWhileCoastingHoldsTheTowerWhereItIs) {
    EXPECT_NEAR(dragAndRelease({-30, -30, -30, -30, -30, -30}), 100, 1e-2f) << "a fling, clamped";
    frame();
    frame();
    const float coasting = angle();
    ASSERT_GT(turnedFrom(72), 10.0f) << "the tower coasted past the fling's last angle";

    world->input().press({300, 900});
    frame();
    EXPECT_NEAR(turnedFrom(coasting), 0, 1e-3f) << "held at once";
    frame();
    EXPECT_NEAR(turnedFrom(coasting), 0, 1e-3f) << "no coasting while held";
    world->input().move({50, 900});
    frame();
    EXPECT_NEAR(turnedFrom(coasting + 100), 0, 1e-3f) << "a quarter screen left: +100 from there";
    world->input().move({300, 900});
    frame();

    // History: the press against the fling's last target of 72, the still frame, +100 and -100.
    const float before = angle();
    world->input().release();
    frame();
    EXPECT_NEAR(turnedFrom(before) / kDt, (coasting - 72) / kDt / 4, 0.05f);
}
