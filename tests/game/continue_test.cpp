// A continue after a failure puts the ball back on top of a standing plate, whichever way the tower
// faces and whatever ended the run, with a safe moment of two seconds that holds the hazard and lets
// traps bear the ball; then the run can end again, by a trap, the hazard or a fall out of the tower.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "ball/ball.h"
#include "ball/spin.h"
#include "game/scene_names.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "support/launched_game.h"
#include "tower/crumble_steps.h"
#include "tower/plate.h"

namespace {
enum class Ending { trap, crumble, hazard };
const char* nameOf(Ending e) {
    return e == Ending::trap ? "trap" : e == Ending::crumble ? "crumble" : "hazard";
}

[[nodiscard]] float heading(Vec3 v) {
    return std::atan2(v.z, v.x) * math::kRadToDeg;
}
[[nodiscard]] float wrap180(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    return (d < 0 ? d + 360.0f : d) - 180.0f;
}

// A segment's collider as it stands: the headings it spans and the height of its top.
struct Span {
    float middle = 0, half = 0, top = -1e9f;
};
Span spanOf(const SceneObject& segment) {
    const auto& points = segment.getComponent<MeshCollider>()->mesh->positions;
    Span s;
    Vec3 sum(0);
    for (const Vec3& p : points) {
        const Vec3 w = segment.transform().transformPoint(p);
        sum += Vec3(w.x, 0, w.z);
        s.top = std::max(s.top, w.y);
    }
    s.middle = heading(sum);
    for (const Vec3& p : points) {
        const Vec3 w = segment.transform().transformPoint(p);
        if (glm::length(Vec2(w.x, w.z)) > 0.1f)
            s.half = std::max(s.half, std::abs(wrap180(heading(w) - s.middle)));
    }
    return s;
}

class ContinuedRun {
public:
    ContinuedRun() {
        t.tapControl(场景物体::开始游戏按钮);
        t.step(5);
        g().m_安全保护 = false;  // the hazard rises, as it does once a run has passed 14 layers
    }
    主逻辑& g() { return *t.g; }
    小球控制& ball() { return *g().m_当前小球控制; }
    Rigidbody& body() { return *ball().object().getComponent<Rigidbody>(); }
    [[nodiscard]] Vec3 ballAt() { return ball().transform().position(); }
    [[nodiscard]] float ballRadius() {
        const Vec3 scale = ball().transform().lossyScale();
        return ball().object().getComponent<SphereCollider>()->radius * std::max({scale.x, scale.y, scale.z});
    }
    SceneObject& hazard() { return g().m_当前深渊->object(); }
    SceneObject& hazardBody() {
        for (SceneObject* part : hazard().children())
            if (part->compareTag(场景标签::层板陷阱)) return *part;
        throw std::runtime_error("the hazard has no trap body");
    }
    [[nodiscard]] double now() const { return t.world->time().timeExact(); }

    // Runs until the run has ended, or for at most the given number of frames.
    void stepUntilFailed(int frames) {
        for (int i = 0; i < frames && !g().暂停; ++i) t.step();
    }

    // The crumbling takes every plate from the bottom up to the one the ball rests on.
    void crumbleUnderTheBall() {
        for (int i = 0; i < 100; ++i) {
            const auto* lowest = g().最低站立层板();
            if (!lowest || lowest->transform().position().y > ballAt().y) return;
            tower_crumble::破碎最低层(g());
        }
    }

    void end(Ending e) {
        if (e == Ending::trap) landOnATrap();
        if (e == Ending::crumble) crumbleUnderTheBall();
        if (e == Ending::hazard) raiseTheHazardIntoTheBall();
        stepUntilFailed(300);
        ASSERT_TRUE(g().暂停) << nameOf(e) << " ended the run";
        failedScore = g().m_当前得分;
        t.step(20);  // the failure panel is up
    }

    // The tower as it faces when the player presses continue: the drag's angle, no spin offset.
    void face(float degrees) {
        g().m_柱子自旋转->transform().setLocalRotation(Quat(1, 0, 0, 0));
        g().m_大圆柱->transform().setLocalEulerAngles(Vec3(0, degrees, 0));
    }

    // The safe moment is timed from the frame the control fires on, as the player sees it.
    void pressContinue() {
        t.named<Button>("继续游戏按钮").onClick.addListener([this] { safeFrom = now(); });
        t.tapControl("继续游戏按钮");
        ASSERT_FALSE(g().暂停);
        spinAtContinue = g().m_柱子自旋转->transform().rotation();
    }
    void stepTo(double secondsAfterContinue) {
        while (now() < safeFrom + secondsAfterContinue - 1e-6) t.step();
    }

    // The top of the plain ring straight under the ball: a shown, plain segment of a standing plate
    // that spans the ball's heading, or nothing.
    std::optional<float> groundUnderTheBall() {
        const float h = heading(ballAt());
        std::optional<float> top;
        for (const auto& p : g().m_生成层板列表) {
            if (!p || !g().站立中(*p)) continue;
            for (const SceneObject* s : p->object().children()) {
                if (!s->activeInHierarchy() || !s->compareTag(场景标签::层板) ||
                    !s->getComponent<MeshCollider>())
                    continue;
                const Span span = spanOf(*s);
                const bool under = std::abs(wrap180(h - span.middle)) < span.half && span.top < ballAt().y;
                if (under && (!top || span.top > *top)) top = span.top;
            }
        }
        return top;
    }

    // What the physics world tells the ball when it meets a trap.
    void touchATrap() {
        SceneObject& trap = t.world->createObject("试探陷阱");
        trap.setTag(场景标签::层板陷阱);
        Contact c;
        c.other = trap;
        c.otherTag = trap.tag();
        ball().onContact(c);
    }

    LaunchedGame t;
    int failedScore = 0;
    double safeFrom = 0;
    Quat spinAtContinue;

private:
    // The ball dropped onto a trap of the lowest plate above its own that carries one; when the
    // level's lowest plates carry none, a plain segment of the plate above the ball is made one.
    SceneObject& aTrap() {
        auto& plates = g().m_生成层板列表;
        for (size_t i = plates.size() - 3; i > 0; --i) {
            if (!plates[i] || !plates[i]->object().activeInHierarchy()) break;
            for (SceneObject* s : plates[i]->object().children())
                if (s->compareTag(场景标签::层板陷阱) && s->activeInHierarchy()) return *s;
        }
        for (SceneObject* s : plates[plates.size() - 3]->object().children())
            if (s->compareTag(场景标签::层板)) {
                s->setTag(场景标签::层板陷阱);
                return *s;
            }
        throw std::runtime_error("no plate above the ball");
    }
    void landOnATrap() {
        SceneObject& trap = aTrap();
        const float turn = wrap180(heading(ballAt()) - spanOf(trap).middle);
        Transform& tower = g().m_大圆柱->transform();
        tower.rotate(Vec3(0, turn, 0), Space::World);
        if (std::abs(wrap180(heading(ballAt()) - spanOf(trap).middle)) > 1)
            tower.rotate(Vec3(0, -2 * turn, 0), Space::World);
        ball().transform().setPosition(Vec3(ballAt().x, spanOf(trap).top + ballRadius() + 0.05f, ballAt().z));
        body().setVelocity(Vec3(0));
    }
    // The hazard comes up right under the resting ball.
    void raiseTheHazardIntoTheBall() {
        const Vec3 h = hazard().transform().position();
        const float below = spanOf(hazardBody()).top - h.y;  // its top above its own origin
        hazard().transform().setPosition(Vec3(h.x, ballAt().y - ballRadius() - 0.05f - below, h.z));
    }
};

constexpr Ending kEndings[] = {Ending::trap, Ending::crumble, Ending::hazard};
constexpr float kAngles[] = {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};
}  // namespace

// At every angle and after every ending the ball comes to rest on top of plain ring, keeps that
// layer through the safe moment, finds the hazard back in place and held, and is spared by traps
// for two seconds and not a moment longer.
TEST(Continue, TheBallRestsOnPlainRingAndIsSafeForTwoSecondsExactly) {
    for (Ending e : kEndings) {
        for (float angle : kAngles) {
            const std::string at = std::string(nameOf(e)) + " at " + std::to_string(int(angle)) + "°";
            ContinuedRun r;
            r.end(e);
            if (::testing::Test::HasFatalFailure()) return;
            r.face(angle);
            r.pressContinue();
            EXPECT_TRUE(r.hazardBody().activeInHierarchy()) << at << ": the hazard is back";
            const float hazardY = r.hazard().transform().position().y;

            r.stepTo(0.3);
            const auto ground = r.groundUnderTheBall();
            ASSERT_TRUE(ground) << at << ": plain ring under the ball";
            const float gap = r.ballAt().y - r.ballRadius() - *ground;
            EXPECT_GT(gap, -0.01f) << at << ": on top of the ring, not in it";
            EXPECT_LT(gap, 0.06f) << at << ": resting on it";
            EXPECT_NEAR(r.body().velocity().y, 0, 0.05f) << at;
            if (e == Ending::trap) {
                EXPECT_EQ(r.g().m_当前得分, r.failedScore) << at << ": the layer it failed on";
            } else {
                EXPECT_GE(*ground - hazardY, 2.5f * r.g().m_层高) << at << ": well clear of the hazard";
            }
            const int layer = r.g().m_当前得分;

            r.stepTo(1.9);
            EXPECT_FLOAT_EQ(r.hazard().transform().position().y, hazardY) << at << ": the hazard is held";
            EXPECT_EQ(r.g().m_柱子自旋转->transform().rotation(), r.spinAtContinue)
                << at << ": the column holds";
            r.touchATrap();
            EXPECT_FALSE(r.g().暂停) << at << ": a trap at 1.9 s spares the ball";

            r.stepTo(2.04);
            EXPECT_EQ(r.g().m_当前得分, layer) << at << ": the layer is kept through the safe moment";
            EXPECT_EQ(r.groundUnderTheBall(), ground) << at;
            EXPECT_GT(r.hazard().transform().position().y, hazardY) << at << ": the hazard rises again";
            r.touchATrap();
            EXPECT_TRUE(r.g().暂停) << at << ": a trap after 2 s ends the run";
        }
    }
}

// The crumbling goes on behind the failure panel: a ball continued after it is put clear of the
// crumbling's front, and still stands when the next two plates have broken under it.
TEST(Continue, AContinuedBallStandsClearOfTheCrumbling) {
    for (Ending e : kEndings) {
        ContinuedRun r;
        r.end(e);
        if (::testing::Test::HasFatalFailure()) return;
        r.g().m_本次最高得分 = 20;  // a run past the 14 layers that start the crumbling
        r.face(0);
        r.pressContinue();
        r.stepTo(0.3);
        const int layer = r.g().m_当前得分;
        tower_crumble::破碎最低层(r.g());
        tower_crumble::破碎最低层(r.g());
        r.stepTo(1.5);
        EXPECT_FALSE(r.g().暂停) << nameOf(e) << ": the run goes on";
        EXPECT_EQ(r.g().m_当前得分, layer) << nameOf(e) << ": on the plate it was put on";
    }
}

// The tower waits behind the failure panel: half a minute there breaks at most the plate whose turn
// was already under way, and a continue then goes on a few layers above the crumbling's front as it
// stood at the failure.
TEST(Continue, TheTowerWaitsBehindTheFailurePanel) {
    ContinuedRun r;
    r.end(Ending::crumble);
    if (::testing::Test::HasFatalFailure()) return;
    r.g().m_本次最高得分 = 20;  // a run past the 14 layers that start the crumbling
    const size_t standing = r.g().m_生成层板列表.size();
    const int front = r.g().高度得分(r.g().最低站立层板()->transform().position().y);
    r.t.step(1500);
    EXPECT_GE(r.g().m_生成层板列表.size() + 1, standing) << "plates broken behind the panel";
    r.face(0);
    r.pressContinue();
    r.stepTo(0.3);
    // The margin kept above the crumbling, the plate broken under way, a standing ball's reading.
    EXPECT_LE(r.g().m_当前得分, front + 7) << "put far above the crumbling's front at the failure";
}

// A long wait on the failure panel lets the crumbling eat the tower up to its last plates. A
// continue then puts the ball on one of those, never at the top where the level is won, however
// many are left.
TEST(Continue, AContinueAfterTheCrumblingAteTheTowerDoesNotWinTheLevel) {
    for (size_t left = 4; left <= 8; ++left) {
        ContinuedRun r;
        r.end(Ending::crumble);
        if (::testing::Test::HasFatalFailure()) return;
        r.g().m_本次最高得分 = 20;
        while (r.g().m_生成层板列表.size() > left) tower_crumble::破碎最低层(r.g());
        for (auto& p : r.g().m_生成层板列表)  // shown, as the crumbling's next pass shows its window
            if (p) p->object().setActive(true);
        r.face(0);
        r.pressContinue();
        r.stepTo(0.3);
        const int wins = r.g().m_当前难度配置->总数();
        EXPECT_FALSE(r.g().m_本次已过关) << left << " left";
        EXPECT_FALSE(r.g().m_过关界面 && r.g().m_过关界面->isShown()) << left << " left";
        EXPECT_LT(r.g().m_当前得分, wins) << left << " left: put at the winning height";
        EXPECT_FALSE(r.g().暂停) << left << " left: standing on the last plates below the top";
    }
}

// With the plates under a continued ball gone there is nothing left to land on: the run ends as a
// failure on the way down, well before the hazard, instead of falling for ever.
TEST(Continue, AContinuedBallThatFallsOutOfTheTowerFails) {
    ContinuedRun r;
    r.end(Ending::crumble);
    r.face(0);
    r.pressContinue();
    r.stepTo(2.1);
    ASSERT_FALSE(r.g().暂停);
    while (r.g().m_生成层板列表.size() > 3 &&
           r.g().最低站立层板()->transform().position().y < r.ballAt().y + 0.5f)
        tower_crumble::破碎最低层(r.g());
    r.stepUntilFailed(150);
    EXPECT_TRUE(r.g().暂停);
    EXPECT_TRUE(r.g().m_失败界面->isShown());
    EXPECT_GT(r.ballAt().y, r.hazard().transform().position().y + 1) << "it ended before the hazard";
}

// Without a continue the fall is left to the hazard below: a ball whose plate crumbled has its time
// to jump back up, and is not failed the moment it drops under the plates.
TEST(Continue, ABallThatWasNotContinuedFallsOnToTheHazard) {
    ContinuedRun r;
    r.crumbleUnderTheBall();
    r.t.step(40);  // 0.8 s of fall: more than two layers below the plates still standing
    ASSERT_LT(r.ballAt().y, r.g().最低站立层板()->transform().position().y - 2 * r.g().m_层高);
    EXPECT_FALSE(r.g().暂停);
    r.stepUntilFailed(300);
    EXPECT_TRUE(r.g().暂停) << "the hazard ends it";
    EXPECT_FALSE(r.hazardBody().activeInHierarchy()) << "touched";
}
