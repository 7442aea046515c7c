// The game's time scale: at 0 the game stands still (routine waits, physics, delayed destroys and
// game time), while the frame clock and the panels' fades go on; at 1 everything resumes from where
// it stood.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/ui_element.h"

namespace {
class Alarm : public Component {
public:
    int rang = 0;
    Alarm() { registerRoutine("ring", &Alarm::ring); }
    Routine ring() {
        co_await seconds(1.0f);
        ++rang;
    }
};

// A world with a second-wait half done, a falling ball, an object due to go in half a second and a
// panel starting to fade in: the four kinds of thing a frozen game must hold.
class TimeScale : public ::testing::Test {
protected:
    TimeScale() {
        alarm = &w.createObject("alarm").addComponent<Alarm>();
        SceneObject& b = w.createObject("ball");
        b.transform().setPosition(Vec3(0, 10, 0));
        b.addComponent<SphereCollider>().radius = 0.2f;
        body = &b.addComponent<Rigidbody>();
        doomed = &w.createObject("doomed");
        panel = &w.createObject("panel").addComponent<UIElement>();
        panel->hide(true);
        step(1);
        alarm->startRoutine("ring");
        w.destroy(*doomed, 1.0f);
        step(25);  // half a second of everything
        panel->show(false);
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) w.step(kFrame);
    }
    [[nodiscard]] float height() const { return body->object().transform().position().y; }

    static constexpr float kFrame = 0.02f;
    World w;
    Alarm* alarm = nullptr;
    Rigidbody* body = nullptr;
    SceneObject* doomed = nullptr;
    UIElement* panel = nullptr;
};
}  // namespace

TEST_F(TimeScale, AtZeroTheGameStandsStillAndPanelsStillFade) {
    const float y = height();
    const Vec3 v = body->velocity();
    const double gameTime = w.time().timeExact();
    const double clock = w.time().unscaledTime();
    w.time().setTimeScale(0);
    step(1500);  // thirty seconds of the frame clock
    EXPECT_EQ(alarm->rang, 0) << "a second-wait does not run out";
    EXPECT_FLOAT_EQ(height(), y) << "physics takes no steps";
    EXPECT_EQ(body->velocity(), v);
    EXPECT_NE(w.find("doomed"), nullptr) << "a delayed destroy waits";
    EXPECT_DOUBLE_EQ(w.time().timeExact(), gameTime);
    EXPECT_FLOAT_EQ(w.time().deltaTime(), 0.0f);
    EXPECT_NEAR(w.time().unscaledTime() - clock, 30.0, 1e-6);
    EXPECT_FLOAT_EQ(w.time().unscaledDeltaTime(), kFrame);
    EXPECT_FLOAT_EQ(panel->animationAlpha(), 1.0f) << "the panel faded in on the frame clock";
}

// Back at 1 the game goes on from the same point: the wait that had half a second left ends half
// a second later, not at once and not a full second later.
TEST_F(TimeScale, BackAtOneEverythingGoesOnFromWhereItStood) {
    w.time().setTimeScale(0);
    step(500);
    w.time().setTimeScale(1);
    const float y = height();
    step(24);
    EXPECT_EQ(alarm->rang, 0);
    EXPECT_NE(w.find("doomed"), nullptr);
    EXPECT_LT(height(), y) << "the ball falls again";
    step(2);
    EXPECT_EQ(alarm->rang, 1);
    EXPECT_EQ(w.find("doomed"), nullptr);
}

TEST_F(TimeScale, HalfScaleRunsGameTimeAtHalfTheClock) {
    w.time().setTimeScale(0.5f);
    step(48);  // 0.48 s of game time: the wait has 0.02 s left
    EXPECT_EQ(alarm->rang, 0);
    step(3);
    EXPECT_EQ(alarm->rang, 1);
}
