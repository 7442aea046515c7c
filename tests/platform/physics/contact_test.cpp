// Contacts begin once per pair, on both objects, and begin again only after the pair has parted.
#include <functional>
#include <string>

#include "physics/physics_fixture.h"

using ContactReport = PhysicsFixture;

// One pair is followed through landing, resting, leaving and landing again, with both logs
// compared. Each side's record describes the other object, and its normal points towards the
// object that received it, so the two normals are opposite.
TEST_F(ContactReport, LandingFiresOnceOnBothSidesAndAgainAfterABounce) {
    SceneObject& plate = w.createObject("plate");
    SceneObject& ground = box(Vec3(0, 0, 0), Vec3(4, 0.2f, 4), &plate);
    ground.setTag("层板");
    SceneObject& b = ball(Vec3(0, 1, 0));

    run(1.0f);
    ASSERT_EQ(log(b).contacts.size(), 1u);
    ASSERT_EQ(log(ground).contacts.size(), 1u);
    // This refers to an element of the log's vector, which a later contact may reallocate. It is
    // read only before the next run.
    const Contact& onBall = log(b).contacts[0];
    EXPECT_EQ(onBall.other.get(), &ground);
    EXPECT_EQ(onBall.otherTag, "层板");
    EXPECT_EQ(onBall.otherParent.get(), &plate);
    EXPECT_EQ(onBall.otherCollider, ground.getComponent<BoxCollider>());
    expectNear(onBall.normal, Vec3(0, 1, 0), 1e-3f, "towards the ball");
    EXPECT_NEAR(onBall.point.y, 0.1f, 1e-3f) << "on the ground's top face";
    const Contact& onGround = log(ground).contacts[0];
    EXPECT_EQ(onGround.other.get(), &b);
    EXPECT_EQ(onGround.otherTag, "Untagged");
    EXPECT_FALSE(onGround.otherParent);
    EXPECT_EQ(onGround.otherCollider, b.getComponent<SphereCollider>());
    expectNear(onGround.normal, Vec3(0, -1, 0), 1e-3f, "towards the ground");
    EXPECT_NEAR(height(b), 0.3f, 0.02f) << "rests on the top face";

    run(2.0f);
    EXPECT_EQ(log(b).contacts.size(), 1u) << "resting does not report again";

    // From 0.3 a speed of 3.6 lifts the ball by 3.6 * 3.6 / 18 = 0.72, and the flight lasts about
    // 0.8 s. After 0.3 s it is still rising near 0.95, clearly parted from the ground, and the
    // following 1.5 s include the second landing.
    body(b).setVelocity(Vec3(0, 3.6f, 0));
    run(0.3f);
    EXPECT_GT(height(b), 0.8f);
    EXPECT_EQ(log(b).contacts.size(), 1u);
    run(1.5f);
    EXPECT_EQ(log(b).contacts.size(), 2u) << "landing again after the jump";
    EXPECT_EQ(log(ground).contacts.size(), 2u);
    EXPECT_NEAR(height(b), 0.3f, 0.02f);
}

TEST_F(ContactReport, HittingABoxFromBelowFiresOnce) {
    SceneObject& ceiling = box(Vec3(0, 2, 0));
    SceneObject& b = ball(Vec3(0, 0.5f, 0));
    // The ball meets the underside at y = 1.9 when its centre is at 1.7. Unhindered, a speed of 8
    // would carry it about 3.5 up, so it surely reaches the box.
    body(b).setVelocity(Vec3(0, 8, 0));

    run(2.0f);
    ASSERT_EQ(log(b).contacts.size(), 1u);
    EXPECT_EQ(log(ceiling).contacts.size(), 1u);
    expectNear(log(b).contacts[0].normal, Vec3(0, -1, 0), 1e-3f, "pushes the ball down");
    EXPECT_LT(height(b), 0.0f) << "falls back after the hit";
}

TEST_F(ContactReport, TriggerOverlapsOnceAndPushesNothing) {
    SceneObject& zone = box(Vec3(0, 0, 0), Vec3(4, 0.5f, 4));
    zone.getComponent<BoxCollider>()->isTrigger = true;
    SceneObject& b = ball(Vec3(0, 1, 0));

    // After 0.6 s the ball has dropped about 1.67 to y = -0.67 and is already out of the zone,
    // whose underside is at -0.25. A speed of exactly -5.4 then shows that the whole crossing cost
    // it nothing.
    run(0.6f);
    EXPECT_NEAR(body(b).velocity().y, -9.0f * 0.6f, 1e-3f) << "falls freely through the trigger";
    run(0.6f);
    EXPECT_LT(height(b), -2.0f);
    EXPECT_EQ(log(b).overlaps.size(), 1u);
    EXPECT_EQ(log(zone).overlaps.size(), 1u);
    // A failed size check above does not end the test, so an empty log has to be handled before
    // its first element is read.
    EXPECT_EQ(log(b).overlaps.empty() ? nullptr : log(b).overlaps[0].other.get(), &zone);
    EXPECT_TRUE(log(b).contacts.empty());
    EXPECT_TRUE(log(zone).contacts.empty());
}

// What the game's hooks do on a contact: destroy, hide or push the objects involved.
struct OnContact : Component {
    // Must be set before the first contact arrives; calling an empty std::function throws.
    std::function<void(const Contact&)> act;
    void onContact(const Contact& c) override { act(c); }
};

TEST_F(ContactReport, HooksMayDestroyHideOrPushWhatTheyTouch) {
    struct Case {
        const char* name;
        std::function<void(World&, SceneObject& ground, const Contact&)> act;  // the ground's hook
        std::function<void(SceneObject& ball)> check;
    };
    const Case cases[] = {
        {"destroy the ball", [](World& world, SceneObject&, const Contact& c) { world.destroy(*c.other); },
         [](SceneObject& b) { EXPECT_TRUE(b.isDestroyed()); }},
        {"hide the ball", [](World&, SceneObject&, const Contact& c) { c.other->setActive(false); },
         [](SceneObject& b) { EXPECT_FALSE(b.activeInHierarchy()); }},
        {"destroy the ground",
         [](World& world, SceneObject& ground, const Contact&) { world.destroy(ground); },
         [](SceneObject& b) { EXPECT_LT(b.transform().position().y, 0.2f) << "nothing holds it up"; }},
        {"jump the ball",
         [](World&, SceneObject&, const Contact& c) {
             c.other->getComponent<Rigidbody>()->setVelocity(Vec3(0, 3.6f, 0));
         },
         [](SceneObject& b) { EXPECT_GT(b.transform().position().y, 0.35f) << "in the air again"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& ground = box(Vec3(0, 0, 0));
        SceneObject& b = ball(Vec3(0, 1, 0));
        World& world = w;
        // The hook holds references to this iteration's case and ground, so the objects are
        // destroyed and stepped once more before those go out of scope.
        ground.addComponent<OnContact>().act = [&](const Contact& contact) { c.act(world, ground, contact); };
        // The ball drops 0.7 and lands after about 0.4 s, which leaves some 0.2 s for the hook's
        // effect to show: a jump is still well in the air, and a ball without ground has sunk
        // below 0.2.
        run(0.6f);
        c.check(b);
        // The hook may already have destroyed either object, so the clean-up destroys only what is
        // left.
        if (!b.isDestroyed()) w.destroy(b);
        if (!ground.isDestroyed()) w.destroy(ground);
        run(0.1f);
    }
}
