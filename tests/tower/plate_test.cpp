// Plates: how templates and clones register, how a plate part swings, and how a plate breaks.
#include <gtest/gtest.h>

#include <cmath>

#include "game/run_fixture.h"
#include "platform/core/world.h"
#include "tower/plate.h"
#include "tower/plate_part.h"

namespace {
// The tests make plates by hand, without a tower, and watch what they do to the controller's
// lists, sounds, shake values and falling flag. Registration happens on a plate's first frame, so
// its fields and the controller's initialised flag must be set before the next step. Breaking acts
// at once and takes its random draws in a fixed order, which is why scripted numbers are pushed
// just before the call. The swing of a plate part is tested first as a plain function of time,
// then on a live object.
class Plates : public RunFixture {
protected:
    Plates() {
        g->m_层板破碎声音 = world->createObject("层板破碎声音").addComponent<AudioSource>();
        g->m_穿过层板声音 = world->createObject("穿过层板声音").addComponent<AudioSource>();
        step();                              // the controller's start-up: paused, table built
        g->m_当前难度配置 = g->关卡配置(0);  // so that an unpaused frame has a tower to score against
    }

    // The fields are set after the component is added, which is early enough because the plate
    // reads them on its first frame; the caller must not step in between.
    层控制& makePlate(层难度 d, bool temporary = false) {
        SceneObject& o = world->createObject("层板");
        auto& p = o.addComponent<层控制>();
        p.m_当前层难度 = d;
        p.m_临时层板 = temporary;
        return p;
    }
    // A plate with its own box and three segment colliders, at height y.
    层控制& debrisPlate(float y) {
        // Temporary, so that no step ever puts it in a list or hides it.
        层控制& p = makePlate(层难度::普通, true);
        p.object().addComponent<BoxCollider>().isTrigger = true;
        p.transform().setPosition(Vec3(0, y, 0));
        for (int i = 0; i < 3; ++i) {
            SceneObject& s = world->createObject("段", &p.object());
            s.addComponent<BoxCollider>();
        }
        return p;
    }
    // Returns a count, not a yes or no, so a plate registered twice fails the test too.
    int listed(const std::vector<Ref<层控制>>& list, const 层控制& p) const {
        int n = 0;
        for (const auto& r : list) n += r.get() == &p;
        return n;
    }
};
}  // namespace

TEST_F(Plates, RegisterByDifficultyBeforeTheFirstBuildAndAsGeneratedAfter) {
    struct Case {
        层难度 difficulty;
        bool temporary, initialised;
        std::vector<Ref<层控制>> 主逻辑::*list;  // where it must land; null: nowhere
        bool hidden;
    };
    const Case cases[] = {
        {层难度::简单, false, false, &主逻辑::m_简单层板列表, false},
        {层难度::普通, false, false, &主逻辑::m_普通层板列表, false},
        {层难度::中等, false, false, &主逻辑::m_中等层板列表, false},
        {层难度::较难, false, false, &主逻辑::m_较难层板列表, false},
        {层难度::无, false, false, nullptr, false},
        {层难度(7), false, false, nullptr, false},
        {层难度::简单, true, false, nullptr, false},
        {层难度::简单, false, true, &主逻辑::m_生成层板列表, true},
        {层难度::无, false, true, &主逻辑::m_生成层板列表, true},
        {层难度::较难, true, true, nullptr, false},
    };
    auto lists = {&主逻辑::m_简单层板列表, &主逻辑::m_普通层板列表, &主逻辑::m_中等层板列表,
                  &主逻辑::m_较难层板列表, &主逻辑::m_生成层板列表};
    for (const Case& c : cases) {
        // Set before the plate's first frame, since this flag decides between a template list and
        // the generated list.
        g->m_层板已初始化 = c.initialised;
        层控制& p = makePlate(c.difficulty, c.temporary);
        step();
        // All five lists are searched in each case, so landing in a wrong or second list is
        // caught, as is a difficulty such as 7 that belongs nowhere.
        for (auto list : lists)
            EXPECT_EQ(listed(g->*list, p), list == c.list ? 1 : 0) << "difficulty " << int(c.difficulty);
        EXPECT_EQ(p.object().activeSelf(), !c.hidden) << "difficulty " << int(c.difficulty);
    }
}

TEST_F(Plates, ClonesOfATemporaryTemplateStayOutOfEveryListAndVisible) {
    层控制& t = makePlate(层难度::简单, true);
    // The template has not had its first frame yet, so it and its copy both register with the flag
    // set, and the empty list below speaks for both.
    g->m_层板已初始化 = true;
    层控制& copy = world->clone(t);
    step();
    EXPECT_TRUE(copy.m_临时层板);
    EXPECT_TRUE(g->m_生成层板列表.empty());
    EXPECT_TRUE(copy.object().activeSelf());
}

TEST_F(Plates, TemplatesOfOneDifficultyJoinInTheOrderOfTheirFirstFrames) {
    层控制& first = makePlate(层难度::普通);
    层控制& second = makePlate(层难度::普通);
    step();
    ASSERT_EQ(g->m_普通层板列表.size(), 2u);
    EXPECT_EQ(g->m_普通层板列表[0].get(), &first);
    EXPECT_EQ(g->m_普通层板列表[1].get(), &second);
}

TEST(PlatePart, SwingsAboutItsCentreWithAPeriodOfTwiceAmplitudeOverSpeed) {
    struct Case {
        float centre, amplitude, speed, t, angle;
    };
    // The angle is centre + amplitude * sin(2 pi t / period). With amplitude 30 and speed 10 the
    // period is 6 s: at 0.5 s the sine is 0.5 and the angle 15, at 1.5 s it peaks at 30, at 4.5 s
    // it is -30. A zero speed or amplitude must rest at the centre and not divide by zero.
    for (const Case c :
         {Case{0, 30, 10, 1.5f, 30}, Case{0, 30, 10, 0.5f, 15}, Case{0, 30, 10, 4.5f, -30},
          Case{10, 60, 10, 3, 70}, Case{0, 60, 10, 12, 0}, Case{5, 30, 0, 2, 5}, Case{5, 0, 10, 2, 5}}) {
        // Needs no object or world, as the angle follows from the three fields and the time passed
        // in.
        层板组件 part;
        part.m_初始角度 = c.centre;
        part.m_旋转幅度 = c.amplitude;
        part.m_旋转速度 = c.speed;
        EXPECT_NEAR(part.角度(c.t), c.angle, 1e-3f)
            << "amplitude " << c.amplitude << " speed " << c.speed << " t " << c.t;
    }
}

TEST_F(Plates, APlatePartTurnsItsObjectEveryFrame) {
    SceneObject& o = world->createObject("段");
    auto& part = o.addComponent<层板组件>();
    step(25);  // 0.5 s more of game time
    const float expected = part.角度(world->time().time());
    // Both sides are wrapped because the same rotation can be read back a full turn away from the
    // computed angle.
    EXPECT_NEAR(math::wrapDegrees(o.transform().localEulerAngles().y), math::wrapDegrees(expected), 1e-2f);
    // Guards the test itself: at an angle of zero an object that never turned would pass.
    EXPECT_NE(expected, 0.0f);
}

TEST_F(Plates, BreakVolumeFallsWithTheHeightDifferenceFromTheBall) {
    g->暂停 = false;
    struct Case {
        float dy, volume;
    };
    // The volume is 1 - |dy| / 5, so 2.5 above or below gives 0.5 and a distance of 1 gives 0.8.
    for (const Case c : {Case{2.5f, 0.5f}, Case{-2.5f, 0.5f}, Case{0, 1}, Case{1, 0.8f}}) {
        placeBall(10);
        层控制& p = debrisPlate(10 + c.dy);
        // The first draw decides the shake, and 0.5 is too high to cause one; the second becomes
        // the pitch.
        script().push({0.5f, 0.9f});
        p.破碎();
        EXPECT_NEAR(g->m_层板破碎声音->volume(), c.volume, 1e-5f) << "dy " << c.dy;
        EXPECT_FLOAT_EQ(g->m_层板破碎声音->pitch(), 0.9f);
    }
    // The source is shared by the four cases, so the total shows exactly one play per break.
    EXPECT_EQ(g->m_层板破碎声音->playCount(), 4);
}

TEST_F(Plates, ABreakShakesTheCameraByItsVolumeWhenTheFirstDrawIsBelowOneFifth) {
    g->暂停 = false;
    struct Case {
        float r, dy;
        bool shakes;
    };
    // 0.2 itself does not shake; only a draw strictly below it does.
    for (const Case c : {Case{0.19f, 2.5f, true}, Case{0.0f, 0, true}, Case{0.2f, 0, false}}) {
        g->m_震动倒计时 = 0;
        // 7 is a value no break can set, as the amplitude is a volume of at most 1, so finding it
        // again proves the field was left alone.
        g->m_震动幅度 = 7;
        placeBall(0);
        层控制& p = debrisPlate(c.dy);
        script().push({c.r, 1.0f});
        p.破碎();
        EXPECT_FLOAT_EQ(g->m_震动倒计时, c.shakes ? 0.5f : 0.0f) << "r " << c.r;
        EXPECT_FLOAT_EQ(g->m_震动幅度, c.shakes ? 1 - std::fabs(c.dy) / 5 : 7.0f) << "r " << c.r;
    }
}

TEST_F(Plates, ABrokenPlateFallsApartIntoPushedBodiesAndIsGoneAfterFiveSeconds) {
    g->暂停 = false;
    SceneObject& root = world->createObject("大圆柱");
    层控制& p = debrisPlate(3);
    // Hung under a parent so that the detaching can be seen; the height must survive it.
    p.object().setParent(&root);
    ScriptedRandom& r = script();
    // Ten numbers in the order they are drawn: shake, pitch, then a force and a torque for each of
    // the four colliders.
    r.push({0.5f, 1.0f, -200, 1, -150, -1, -300, 2, -105, 0});
    p.破碎();

    EXPECT_EQ(p.object().parent(), nullptr);
    EXPECT_FLOAT_EQ(p.transform().position().y, 3);
    EXPECT_FALSE(p.object().getComponent<BoxCollider>()->enabled);
    std::vector<Rigidbody*> bodies;
    p.object().getComponentsInChildren(bodies);
    // One body for the plate's own box and one for each of the three segments.
    ASSERT_EQ(bodies.size(), 4u);
    for (Rigidbody* b : bodies) {
        EXPECT_FALSE(b->useGravity);
        EXPECT_FLOAT_EQ(b->drag, 0);
        EXPECT_FLOAT_EQ(b->angularDrag, 0.1f);
    }
    // The draws: r, pitch, then per collider a force in [-300, -105] asked as (-105, -300) and a torque.
    const auto& d = r.draws();
    ASSERT_EQ(d.size(), 10u);
    EXPECT_EQ(d[0].a, 0);
    EXPECT_EQ(d[1].a, 0.3f);
    for (size_t i = 2; i < 10; i += 2) {
        EXPECT_EQ(d[i].a, -105);
        EXPECT_EQ(d[i].b, -300);
        EXPECT_EQ(d[i + 1].a, -2);
        EXPECT_EQ(d[i + 1].b, 2);
    }
    EXPECT_TRUE(g->m_掉落中);

    // The reference turns empty when the object is destroyed, whereas p may not be used after
    // that.
    Ref<SceneObject> debris = p.object();
    step(240);  // 4.8 s
    EXPECT_TRUE(debris);
    // 15 more frames bring the total to 5.1 s, just past the five-second life.
    step(15);
    EXPECT_FALSE(debris);
}

TEST_F(Plates, WhilePausedAPlateBreaksSilentlyWithoutShaking) {
    ASSERT_TRUE(g->暂停);
    // Non-zero starting values, so that a break which cleared the shake would be noticed as well
    // as one that started it.
    g->m_震动倒计时 = 0.25f;
    g->m_震动幅度 = 0.3f;
    层控制& p = debrisPlate(1);
    ScriptedRandom& r = script();
    p.破碎();
    EXPECT_EQ(g->m_层板破碎声音->playCount(), 0);
    EXPECT_FLOAT_EQ(g->m_震动倒计时, 0.25f);
    EXPECT_FLOAT_EQ(g->m_震动幅度, 0.3f);
    // Four colliders at two draws each make 8; the shake and pitch draws are not taken at all, so
    // pausing shifts the random sequence.
    EXPECT_EQ(r.draws().size(), 8u) << "only the debris draws";
    Ref<SceneObject> debris = p.object();
    // 260 frames are 5.2 s: the debris is removed on time even though the run stays paused.
    step(260);
    EXPECT_FALSE(debris);
}

TEST_F(Plates, AStreakRaisesThePitchesAndPlaysTheBounceAndFromTwoShowsTheGlow) {
    struct Case {
        int streak;
        float pitch;
        int bounces;
        bool glow;
    };
    ball->object().setActive(true);  // as during a run: a hidden source plays nothing
    // The pitch is 1 + 0.1 * streak, the bounce starts at a streak of 1 and the glow at 2. The run
    // is still paused here, so these effects do not depend on the pause as the break sound does.
    for (const Case c : {Case{0, 1.0f, 0, false}, Case{1, 1.1f, 1, false}, Case{2, 1.2f, 1, true}}) {
        // Pitch and glow outlast a break, so each case resets them or it would read the previous
        // one's result.
        ball->m_小球弹跳声音->setPitch(1);
        g->m_穿过层板声音->setPitch(1);
        ball->m_高能特效->setActive(false);
        const int before = ball->m_小球弹跳声音->playCount();
        g->m_连续破坏层板 = c.streak;
        // Cleared so that the last check sees this break set it, not an earlier one.
        g->m_掉落中 = false;
        debrisPlate(0).破碎();
        EXPECT_FLOAT_EQ(g->m_穿过层板声音->pitch(), c.pitch) << "streak " << c.streak;
        EXPECT_FLOAT_EQ(ball->m_小球弹跳声音->pitch(), c.pitch) << "streak " << c.streak;
        EXPECT_EQ(ball->m_小球弹跳声音->playCount() - before, c.bounces) << "streak " << c.streak;
        EXPECT_EQ(ball->m_高能特效->activeSelf(), c.glow) << "streak " << c.streak;
        EXPECT_TRUE(g->m_掉落中);
    }
}
