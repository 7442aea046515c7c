// Bodies: forces for one step, velocities set in and out of the world, locked axes, teleports, and
// debris made at run time from standing colliders.
#include <cmath>

#include "physics/physics_fixture.h"

using RigidbodyForce = PhysicsFixture;
using RigidbodyVelocity = PhysicsFixture;
using RigidbodyConstraints = PhysicsFixture;
using RigidbodyDebris = PhysicsFixture;

namespace {
// Makes a body at the origin that moves only by what a test gives it, since gravity is off. It has
// no ContactLog, so the fixture's log() must not be used on it.
SceneObject& floatingBox(World& w, const Vec3& euler, float mass) {
    SceneObject& o = w.createObject("piece");
    o.transform().setLocalEulerAngles(euler);
    o.addComponent<BoxCollider>().size = Vec3(1, 0.2f, 0.5f);
    auto& rb = o.addComponent<Rigidbody>();
    rb.useGravity = false;
    rb.mass = mass;
    return o;
}
}  // namespace

TEST_F(RigidbodyForce, RelativeForceActsForOneStepAlongTheBodysOwnAxes) {
    struct Case {
        Vec3 euler;
        float mass;
        Vec3 velocity;  // world units per second afterwards
    };
    // A force lasting one 0.02 s step changes the speed by force * 0.02 / mass: -300 gives -6 for
    // mass 1 and half of that for mass 2. Turned 90 degrees about z, the body's own down axis
    // points along world +x, which gives (6, 0, 0).
    for (const Case c : {Case{Vec3(0), 1, Vec3(0, -6, 0)}, Case{Vec3(0, 0, 90), 1, Vec3(6, 0, 0)},
                         Case{Vec3(90, 0, 0), 1, Vec3(0, 0, -6)}, Case{Vec3(0, 0, 90), 2, Vec3(3, 0, 0)}}) {
        SCOPED_TRACE(testing::Message()
                     << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z << " mass " << c.mass);
        SceneObject& o = floatingBox(w, c.euler, c.mass);
        const Quat turned = o.transform().rotation();
        body(o).addRelativeForce(Vec3(0, -300, 0));
        run(1.0f);
        expectNear(body(o).velocity(), c.velocity, 1e-3f, "velocity");
        // Fifty steps at the full speed give exactly one second's travel, so the force must change
        // the velocity before the first step moves the body; otherwise the distance would be 5.88
        // instead of 6.
        expectNear(o.transform().position(), c.velocity * 1.0f, 1e-3f, "a second's travel");
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(o.transform().rotation(), turned)), 1.0f, 1e-6f) << "does not turn";
        w.destroy(o);
    }
}

TEST_F(RigidbodyForce, RelativeTorqueSpinsAboutTheBodysOwnAxis) {
    SceneObject& o = floatingBox(w, Vec3(90, 0, 0), 1);  // its own z axis points along world -y
    // Without this the spin would fade during the second of running, and the later comparison
    // could not tell a single push from none or many.
    body(o).angularDrag = 0;
    body(o).addRelativeTorque(Vec3(0, 0, 2));
    run(0.02f);
    const Vec3 spin = body(o).angularVelocity();
    // Stops here when nothing spins, because a zero vector cannot be normalised. Only the
    // direction is compared afterwards, since the rate depends on the body's inertia.
    ASSERT_GT(glm::length(spin), 0.1f);
    expectNear(glm::normalize(spin), Vec3(0, -1, 0), 1e-3f, "about the own z axis");
    const float after = glm::length(spin);
    run(1.0f);
    EXPECT_NEAR(glm::length(body(o).angularVelocity()), after, 1e-3f) << "once, not every step";
    // The object's up axis starts along world z, at right angles to x, so a part along x above
    // 0.05 means a turn of at least about 3 degrees. The sign is ignored because either direction
    // counts.
    EXPECT_GT(std::abs(glm::dot(o.transform().up(), Vec3(1, 0, 0))), 0.05f) << "the object turned";
}

TEST_F(RigidbodyVelocity, SetOutsideTheWorldAppliesWhenTheBodyEnters) {
    SceneObject& holder = w.createObject("hidden");
    holder.setActive(false);
    SceneObject& o = floatingBox(w, Vec3(0), 1);
    // The body goes under the hidden parent before any step has run, so the velocity below is set
    // while it is outside the world and has to be kept until it enters.
    o.setParent(&holder);
    body(o).setVelocity(Vec3(1, 2, 3));
    run(0.5f);
    EXPECT_EQ(o.transform().position(), Vec3(0)) << "hidden bodies do not move";
    EXPECT_EQ(body(o).velocity(), Vec3(1, 2, 3));

    holder.setActive(true);
    run(1.0f);
    expectNear(o.transform().position(), Vec3(1, 2, 3), 1e-3f);
    expectNear(body(o).velocity(), Vec3(1, 2, 3), 1e-4f);
}

// Leaving the world drops what the body had there: its velocities and a force gathered for a step
// it did not take. Shown again, it starts at rest where it was hidden.
TEST_F(RigidbodyVelocity, ABodyHiddenInMotionComesBackAtRest) {
    SceneObject& o = floatingBox(w, Vec3(0), 1);
    body(o).setVelocity(Vec3(2, 0, 0));
    body(o).setAngularVelocity(Vec3(0, 1, 0));
    run(0.2f);
    ASSERT_GT(o.transform().position().x, 0.3f) << "it moved while shown";
    // No step follows before the object is hidden. Were the force kept, the first step after
    // showing it would add 500 * 0.02 = 10 to its speed.
    body(o).addForce(Vec3(0, 500, 0));
    o.setActive(false);
    const Vec3 hiddenAt = o.transform().position();
    // Both velocities must read zero at once, without a step in between. A velocity set after
    // hiding is different: the test above expects that one to be kept.
    EXPECT_EQ(body(o).velocity(), Vec3(0));
    EXPECT_EQ(body(o).angularVelocity(), Vec3(0));

    o.setActive(true);
    run(0.2f);
    expectNear(o.transform().position(), hiddenAt, 1e-4f, "no velocity and no stale force");
    expectNear(body(o).velocity(), Vec3(0), 1e-4f);
}

TEST_F(RigidbodyVelocity, GravityAndDragApplyPerBody) {
    struct Case {
        bool gravity;
        float drag;
        Vec3 velocity;  // after one second from (5, 0, 0)
    };
    // Drag takes a fixed share of the speed in each step, so at drag 1 fifty steps leave 5 *
    // 0.98^50, about 1.82. The smooth curve 5 / e would give 1.84, which the tolerance of 0.002
    // tells apart.
    const float slowed = 5.0f * std::pow(1.0f - 0.02f, 50.0f);
    for (const Case c :
         {Case{true, 0, Vec3(5, -9, 0)}, Case{false, 0, Vec3(5, 0, 0)}, Case{false, 1, Vec3(slowed, 0, 0)}}) {
        SCOPED_TRACE(testing::Message() << "gravity " << c.gravity << " drag " << c.drag);
        SceneObject& o = floatingBox(w, Vec3(0), 1);
        body(o).useGravity = c.gravity;
        body(o).drag = c.drag;
        body(o).setVelocity(Vec3(5, 0, 0));
        run(1.0f);
        expectNear(body(o).velocity(), c.velocity, 2e-3f);
        w.destroy(o);
    }
}

TEST_F(RigidbodyVelocity, TeleportByCodeMovesTheBodyAndKeepsItsVelocity) {
    SceneObject& b = ball(Vec3(0, 10, 0));
    run(0.5f);
    const float falling = body(b).velocity().y;
    // Written to the transform, not the body. The next step must start from this place with the
    // old speed: falling at 4.5, the ball gains 0.18 and ends near 20 - 4.68 * 0.02 = 19.906.
    b.transform().setPosition(Vec3(3, 20, 0));
    w.step(kFrame);
    EXPECT_NEAR(b.transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(height(b), 20.0f + (falling - 9 * kFrame) * kFrame, 1e-3f);
    EXPECT_NEAR(body(b).velocity().y, falling - 9 * kFrame, 1e-3f);
}

TEST_F(RigidbodyConstraints, LockedAxesStayPutUnderSideContacts) {
    struct Case {
        unsigned locks;
        bool yMayMove;
    };
    for (const Case c :
         {Case{Rigidbody::kFreezePositionX | Rigidbody::kFreezePositionZ | Rigidbody::kFreezeRotation, true},
          Case{Rigidbody::kFreezeAll, false}}) {
        SCOPED_TRACE(testing::Message() << "locks " << c.locks);
        SceneObject& held = ball(Vec3(0, 0, 0), 0.25f);
        body(held).useGravity = false;
        // The locks are set before the velocity, and a speed along a locked axis is refused as
        // soon as it is given, so no step is needed before it reads zero.
        body(held).constraints = c.locks;
        body(held).setVelocity(Vec3(2, 0, 2));
        EXPECT_EQ(body(held).velocity(), Vec3(0)) << "no speed along a locked axis";
        // The offsets of 0.15 in y and 0.1 in z make the hit slanted, so it pushes on all three
        // axes and gives a turning push too. A straight hit would leave most of the locks
        // untested.
        SceneObject& hitter = ball(Vec3(-2, 0.15f, 0.1f), 0.25f);
        body(hitter).useGravity = false;
        body(hitter).setVelocity(Vec3(6, 0, 0));
        run(1.0f);

        ASSERT_EQ(log(held).contacts.size(), 1u);
        EXPECT_LT(body(hitter).velocity().x, 5.0f) << "the hit happened";
        const Vec3 p = held.transform().position();
        EXPECT_NEAR(p.x, 0.0f, 1e-5f);
        EXPECT_NEAR(p.z, 0.0f, 1e-5f);
        if (!c.yMayMove) {
            EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        }
        // The w of a rotation is the cosine of half its angle, so an absolute value of 1 means no
        // turn.
        EXPECT_NEAR(std::abs(held.transform().rotation().w), 1.0f, 1e-6f) << "does not turn";
        w.destroy(held);
        w.destroy(hitter);
    }
}

// A plate breaking: its overlapping segments, standing as fixed colliders under a plate object, each
// get a body without gravity and a push along their own down axis.
TEST_F(RigidbodyDebris, BodiesAddedToStandingCollidersDriftApartWithoutExploding) {
    SceneObject& plate = w.createObject("plate");
    plate.addComponent<BoxCollider>().size = Vec3(4, 0.4f, 4);
    const float angles[] = {0, 20, 40};
    for (float a : angles) {
        SceneObject& s = w.createObject("segment", &plate);
        // The segments share one centre and are tilted 10 degrees, so they cut into each other and
        // into the plate. Bodies that collided with one another from here would be thrown apart.
        s.transform().setLocalEulerAngles(Vec3(0, a, 10));
        s.addComponent<BoxCollider>().size = Vec3(3, 0.2f, 1);
    }
    SceneObject& b = ball(Vec3(0, 1, 0));
    run(1.0f);
    ASSERT_EQ(log(b).contacts.size(), 1u);

    plate.getComponent<BoxCollider>()->setEnabled(false);
    std::vector<Collider*> colliders;
    // The plate's own collider is found here too, although it is disabled, so the loop gives the
    // plate a body as well. That is why asking for another one afterwards returns the body it has
    // and logs a message.
    plate.getComponentsInChildren(colliders);
    std::vector<std::pair<SceneObject*, Vec3>> pieces;  // the object and its push direction
    for (Collider* c : colliders) {
        Rigidbody& rb = addRigidbodyTo(c->object());
        rb.useGravity = false;
        rb.drag = 0;
        rb.angularDrag = 0.1f;
        rb.addRelativeForce(Vec3(0, -300, 0));
        // The second value is where the piece should be after one second: its start plus 6 along
        // its own down axis, from -300 * 0.02. The plate moves too and is the segments' parent,
        // yet its movement must not be added to theirs.
        pieces.push_back(
            {&c->object(), c->transform().position() + c->transform().rotation() * Vec3(0, -6, 0)});
    }
    EXPECT_EQ(&addRigidbodyTo(plate), plate.getComponent<Rigidbody>()) << "keeps its body";
    EXPECT_TRUE(w.log().contains("'plate' already has a rigid body; it keeps it"));

    run(1.0f);
    for (auto& [piece, expected] : pieces) {
        SCOPED_TRACE(piece->name());
        EXPECT_NEAR(glm::length(piece->getComponent<Rigidbody>()->velocity()), 6.0f, 1e-3f)
            << "nothing pushed it";
        expectNear(piece->transform().position(), expected, 1e-3f, "a second along its own down axis");
    }
    EXPECT_LT(height(b), -1.0f) << "the ball falls once its support drifts away";
    EXPECT_EQ(log(b).contacts.size(), 1u) << "debris touches nothing";
}

// A body that detects no collisions is stepped apart from the rest; turned back on it must meet
// things again, and turned off again pass through them, keeping its motion each time it moves over.
TEST_F(RigidbodyDebris, TurningCollisionsOffAndOnMovesTheBodyBetweenPassingAndLanding) {
    SceneObject& upper = box(Vec3(0, 0, 0));
    SceneObject& lower = box(Vec3(0, -3, 0));
    SceneObject& b = ball(Vec3(0, 1, 0));
    // Switched off before the first step, so the ball starts out among the bodies that touch
    // nothing.
    body(b).detectCollisions = false;
    run(0.5f);
    EXPECT_LT(height(b), 0.0f) << "passed through the upper box";
    EXPECT_TRUE(log(upper).contacts.empty());
    const float falling = body(b).velocity().y;
    EXPECT_LT(falling, -3.0f) << "fell under gravity while touching nothing";

    // The ball's centre is now near y = -0.17, just under the upper box, with its upper part still
    // inside. Only the lower box's log is counted from here on.
    body(b).detectCollisions = true;
    run(1.0f);
    EXPECT_EQ(log(lower).contacts.size(), 1u) << "lands on the lower box once it collides again";
    EXPECT_NEAR(height(b), -3.0f + 0.1f + 0.2f, 0.02f);

    body(b).detectCollisions = false;
    run(0.5f);
    // It rested at -2.7 and half a second of falling takes it to about -3.87. Below -3.3 it is
    // clear of the box, whose underside is at -3.1.
    EXPECT_LT(height(b), -3.5f) << "drops through the box it stood on";
    // Destroyed while its collisions are off and then stepped, so removal is also tried on a body
    // that is stepped apart from the rest.
    w.destroy(b);
    run(0.1f);
}
