// The column's spin: a turn per 1/60 s of game time about the world axes, a speed set every 5 seconds from
// the run's best score, a direction that flips at random intervals and reaches the column only with the next
// speed update, and a level start that runs both routines afresh, one copy each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ball/spin.h"
#include "game/run_fixture.h"
#include "tower/tower_fixture.h"

namespace {
constexpr float kDt = 0.25f;  // exact in binary: 20 frames are 5 seconds

// The run's scene with a column that carries the controller's spin.
class Spin : public RunFixture {
protected:
    Spin() {
        column = &world->createObject("柱子").addComponent<自旋转>();
        g->m_柱子自旋转 = *column;
        step();
    }
    void restart(const char* routine) {
        g->stopRoutine(routine);
        g->startRoutine(routine);
    }
    [[nodiscard]] float columnSpeed() const { return column->旋转速度; }
    自旋转* column = nullptr;
};

// The level start's routines on a short tower.
class SpinLevelStart : public TowerFixture {
protected:
    SpinLevelStart() { useRecord(30, 0, 0, 0); }
};
}  // namespace

// 0.6 degrees per frame at the start, then 0.6 x (1 + best / 100) every 5 seconds, the best score
// held to [0, 900]; a reversed rated speed gives the same values negated.
TEST_F(Spin, SpeedFollowsTheBestScoreEveryFiveSeconds) {
    struct Case {
        int best;
        bool reversed;
        float speed;
    };
    for (auto c :
         {Case{0, false, 0.6f}, Case{100, false, 1.2f}, Case{900, false, 6.0f}, Case{1500, false, 6.0f},
          Case{-30, false, 0.6f}, Case{100, true, -1.2f}, Case{900, true, -6.0f}, Case{2000, true, -6.0f}}) {
        g->m_小球额定速度 = -3;
        column->旋转速度 = 9;
        restart("定时加速");
        EXPECT_FLOAT_EQ(g->m_小球额定速度, 0.6f) << "every start turns the positive way";
        EXPECT_FLOAT_EQ(columnSpeed(), 0.6f);
        g->m_本次最高得分 = c.best;
        if (c.reversed) g->m_小球额定速度 = -g->m_小球额定速度;
        step(19, kDt);
        EXPECT_FLOAT_EQ(columnSpeed(), 0.6f) << "best " << c.best << ": not before 5 seconds";
        step(2, kDt);
        EXPECT_NEAR(columnSpeed(), c.speed, 1e-5f) << "best " << c.best << (c.reversed ? " reversed" : "");
    }
}

// Each wait is drawn from [30 - c, c + 40] with c the difficulty multiplier held to [5, 20], taken
// afresh before every wait; the flip comes at the end of the wait, never at the start.
TEST_F(Spin, DirectionFlipsAfterAWaitDrawnFromTheMultiplier) {
    struct Case {
        float multiplier, low, high;
    };
    ScriptedRandom& r = script();
    for (auto c : {Case{0, 25, 45}, Case{5, 25, 45}, Case{12, 18, 52}, Case{20, 10, 60}, Case{35, 10, 60}}) {
        g->stopRoutine("定时转向");
        g->m_小球额定速度 = 0.5f;
        g->m_难度倍增 = c.multiplier;
        r.push(c.high);
        g->startRoutine("定时转向");
        ASSERT_FALSE(r.draws().empty());
        const auto d = r.draws().back();
        EXPECT_FALSE(d.isInt);
        EXPECT_FLOAT_EQ(d.a, c.low) << "multiplier " << c.multiplier;
        EXPECT_FLOAT_EQ(d.b, c.high) << "multiplier " << c.multiplier;
        EXPECT_FLOAT_EQ(g->m_小球额定速度, 0.5f) << "no flip at the start";
        step(int(c.high / kDt) - 1, kDt);
        EXPECT_FLOAT_EQ(g->m_小球额定速度, 0.5f) << "multiplier " << c.multiplier << ": still waiting";
        g->m_难度倍增 = 20;  // read again for the next wait
        step(2, kDt);
        EXPECT_FLOAT_EQ(g->m_小球额定速度, -0.5f) << "multiplier " << c.multiplier;
        EXPECT_FLOAT_EQ(r.draws().back().a, 10) << "the next wait uses the multiplier of now";
        EXPECT_FLOAT_EQ(r.draws().back().b, 60);
    }
}

// The direction routine flips only the rated speed; the column turns the old way until the speed
// routine's wait ends.
TEST_F(Spin, AFlipReachesTheColumnAtTheNextSpeedUpdate) {
    script().push(27.5f);
    restart("定时转向");
    restart("定时加速");
    step(109, kDt);  // 27.25 s
    EXPECT_FLOAT_EQ(g->m_小球额定速度, 0.6f);
    step(2, kDt);  // 27.75 s
    EXPECT_FLOAT_EQ(g->m_小球额定速度, -0.6f);
    EXPECT_FLOAT_EQ(columnSpeed(), 0.6f) << "the speed was last set at 25 s";
    step(9, kDt);  // 30.25 s
    EXPECT_FLOAT_EQ(columnSpeed(), -0.6f);
}

// The spin turns its object by its speed per 1/60 s of game time, about the world's axes rather
// than its own: a tilted object's axes swing round the world's vertical.
TEST_F(Spin, TurnsAboutTheWorldAxesByAnAnglePerSixtiethOfASecond) {
    struct Case {
        bool synchronous;
        float speed, dt;
    };
    const Quat tilt = math::euler(Vec3(30, 0, 40));
    for (auto c : {Case{false, 10, 1.0f / 60}, Case{false, 10, 0.1f}, Case{false, -4, 0.02f},
                   Case{true, 10, 1.0f / 60}, Case{true, 7, 0.1f}}) {
        auto& spinner = world->createObject("转").addComponent<自旋转>();
        spinner.transform().setRotation(tilt);
        spinner.旋转速度 = c.speed;
        spinner.同步旋转 = c.synchronous;
        step(1, c.dt);
        const float s = c.speed * c.dt * 60;
        const Quat want = math::euler(c.synchronous ? Vec3(s, s, s) : Vec3(0, s, 0)) * tilt;
        for (Vec3 axis : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) {
            const Vec3 got = spinner.transform().rotation() * axis;
            const Vec3 expected = want * axis;
            EXPECT_NEAR(glm::distance(got, expected), 0, 1e-4f)
                << (c.synchronous ? "synchronous " : "") << "speed " << c.speed << " dt " << c.dt;
        }
        world->destroy(spinner.object());
    }
}

// A display setting must not change the difficulty: the column turns as far in a second at 30
// frames a second as at 60, 0.6 degrees a sixtieth of a second (36 degrees) either way, and not at
// all while no game time passes.
TEST_F(Spin, TheColumnTurnsTheSameAngleInASecondAt30And60Fps) {
    struct Case {
        int fps;
        float scale, degrees;
    };
    for (auto c : {Case{60, 1, 36}, Case{30, 1, 36}, Case{60, 0, 0}}) {
        auto& spinner = world->createObject("柱子自旋转").addComponent<自旋转>();
        spinner.旋转速度 = 0.6f;
        step(1, 1.0f / float(c.fps));  // the first frame starts it
        const Vec3 start = spinner.transform().rotation() * Vec3(1, 0, 0);
        world->time().setTimeScale(c.scale);
        step(c.fps, 1.0f / float(c.fps));
        world->time().setTimeScale(1);
        const Vec3 end = spinner.transform().rotation() * Vec3(1, 0, 0);
        const float turned = std::acos(std::clamp(glm::dot(start, end), -1.0f, 1.0f)) * math::kRadToDeg;
        EXPECT_NEAR(turned, c.degrees, 0.01f) << c.fps << " fps at time scale " << c.scale;
        world->destroy(spinner.object());
    }
}

// A level start stops and starts both routines: the rated speed is positive again at once, and the
// waits run from the new start with no copy of the old routines left to flip or speed up.
TEST_F(SpinLevelStart, ALevelStartRunsBothRoutinesAfreshOnce) {
    script();  // every wait at its lower end: 25 seconds between flips
    build();
    step(50, kDt);  // 12.5 s into the first level
    g->m_小球额定速度 = -0.6f;
    g->m_柱子自旋转->旋转速度 = -0.6f;
    build();
    const double start = world->time().timeExact();
    EXPECT_FLOAT_EQ(g->m_小球额定速度, 0.6f);
    EXPECT_FLOAT_EQ(g->m_柱子自旋转->旋转速度, 0.6f);

    g->m_本次最高得分 = 100;
    step(16, kDt);  // 4 s after the start: an old speed routine would have updated at 15 s
    EXPECT_FLOAT_EQ(g->m_柱子自旋转->旋转速度, 0.6f);
    step(6, kDt);
    EXPECT_FLOAT_EQ(g->m_柱子自旋转->旋转速度, 1.2f);

    std::vector<double> flips;
    float sign = g->m_小球额定速度;
    while (world->time().timeExact() < start + 55) {
        step(1, kDt);
        if ((g->m_小球额定速度 > 0) != (sign > 0)) flips.push_back(world->time().timeExact() - start);
        sign = g->m_小球额定速度;
    }
    ASSERT_EQ(flips.size(), 2u) << "one direction routine, flipping at 25 and 50 seconds";
    EXPECT_NEAR(flips[0], 25, 0.3);
    EXPECT_NEAR(flips[1], 50, 0.3);
}
