// Colliders exist only while active and enabled, take their object's world scale, and, without a
// body, follow their transform.
#include <functional>
#include <memory>

#include "physics/physics_fixture.h"
#include "platform/render/mesh.h"

using ColliderPresence = PhysicsFixture;
using ColliderShape = PhysicsFixture;
using ColliderKinematic = PhysicsFixture;

// Each way of taking a collider out of the world is tried on a box that already stands there, then
// undone where it can be. The ball tells the two states apart: held up, it rests at 0.1 + 0.2 =
// 0.3, and with nothing below it falls about 4.6 in a second, from 1 to about -3.6.
TEST_F(ColliderPresence, RemovedCollidersAreNotTouchedAndRestoredOnesAre) {
    struct Case {
        const char* name;
        // An empty restore marks a removal that cannot be undone, and the second half of the loop
        // is skipped for it.
        std::function<void(SceneObject&parent, SceneObject&box)> remove, restore;
    };
    const Case cases[] = {
        {"parent hidden", [](SceneObject& p, SceneObject&) { p.setActive(false); },
         [](SceneObject& p, SceneObject&) { p.setActive(true); }},
        {"object hidden", [](SceneObject&, SceneObject& o) { o.setActive(false); },
         [](SceneObject&, SceneObject& o) { o.setActive(true); }},
        {"enabled field written",
         [](SceneObject&, SceneObject& o) { o.getComponent<Collider>()->enabled = false; },
         [](SceneObject&, SceneObject& o) { o.getComponent<Collider>()->enabled = true; }},
        {"setEnabled", [](SceneObject&, SceneObject& o) { o.getComponent<Collider>()->setEnabled(false); },
         [](SceneObject&, SceneObject& o) { o.getComponent<Collider>()->setEnabled(true); }},
        {"destroyed", [this](SceneObject&, SceneObject& o) { w.destroy(o); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = w.createObject("plate");
        SceneObject& ground = box(Vec3(0, 0, 0), Vec3(4, 0.2f, 4), &parent);
        // The removal has to act on a collider the physics world already knows. Without these
        // steps the case would only show that a removed collider is never added.
        run(0.1f);  // the box stands in the world first
        c.remove(parent, ground);
        SceneObject& b = ball(Vec3(0, 1, 0));
        run(1.0f);
        EXPECT_LT(height(b), -1.0f) << "fell through";
        EXPECT_TRUE(log(b).contacts.empty());
        if (c.restore) {
            c.restore(parent, ground);
            // The ball has fallen for a second, so both its place and its speed of about 9
            // downwards are reset; with the position alone it would hit the plate at that speed.
            b.transform().setPosition(Vec3(0, 1, 0));
            body(b).setVelocity(Vec3(0));
            run(1.0f);
            EXPECT_NEAR(height(b), 0.3f, 0.02f) << "lands again";
            // The ball's log is not cleared between the halves. It was empty after the fall, so
            // this one contact must come from the restored box.
            EXPECT_EQ(log(b).contacts.size(), 1u);
        }
        w.destroy(b);
        w.destroy(parent);
    }
}

TEST_F(ColliderShape, BallLandsOnTheShapeAtItsWorldScale) {
    // Each of the cube's eight corners is stored three times, 24 positions in all, so building a
    // hull has to cope with repeated points. The same list serves the points case and the mesh
    // case.
    auto cube = std::make_shared<Mesh>();
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) cube->positions.insert(cube->positions.end(), 3, Vec3(x, y, z));
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> make;
        Vec3 scale;
        float ballX;
        float restY;  // the ball's resting height, or below -1 when it misses
    };
    // Resting height is the shape's scaled top plus the ball's radius of 0.2: a box scaled by 0.2
    // in y has its top at 0.1, giving 0.3, and a sphere of radius 0.5 scaled by 2 has its top at
    // 1, giving 1.2. Dropping at x = 1.5 tests the width: scaled by 4 the box reaches x = 2,
    // unscaled only 0.5, and the offset box covers 1 to 2.
    const Case cases[] = {
        {"box scaled wide", [](SceneObject& o) { o.addComponent<BoxCollider>(); }, Vec3(4, 0.2f, 4), 1.5f,
         0.3f},
        {"unscaled box is missed", [](SceneObject& o) { o.addComponent<BoxCollider>(); }, Vec3(1), 1.5f, -2},
        {"box with an offset centre",
         [](SceneObject& o) {
             auto& b = o.addComponent<BoxCollider>();
             b.center = Vec3(1.5f, 0, 0);
             b.size = Vec3(1, 0.2f, 1);
         },
         Vec3(1), 1.5f, 0.3f},
        {"sphere scaled up", [](SceneObject& o) { o.addComponent<SphereCollider>().radius = 0.5f; }, Vec3(2),
         0, 1.2f},
        {"hull of points", [&](SceneObject& o) { o.addComponent<MeshCollider>().points = cube->positions; },
         Vec3(4, 0.2f, 4), 1.5f, 0.31f},
        {"hull of a mesh", [&](SceneObject& o) { o.addComponent<MeshCollider>().mesh = cube; },
         Vec3(4, 0.2f, 4), 1.5f, 0.31f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& ground = w.createObject("ground");
        ground.transform().setLocalScale(c.scale);
        c.make(ground);
        SceneObject& b = ball(Vec3(c.ballX, 2, 0));
        run(1.5f);
        if (c.restY < -1) {
            EXPECT_LT(height(b), -1.0f);
        } else {
            EXPECT_NEAR(height(b), c.restY, 0.02f);
            // The height alone would also pass for a ball that was pushed sideways and settled
            // elsewhere on the shape, so its x must stay where it was dropped.
            EXPECT_NEAR(b.transform().position().x, c.ballX, 0.05f);
        }
        w.destroy(b);
        w.destroy(ground);
    }
}

// At speed 20 the ball moves 0.4 in a 0.02 s step, twice the plate's thickness. Testing for
// overlap only at the end of each step could find its centre already past the middle and push it
// out below.
TEST_F(ColliderShape, FastSmallBallNeverPassesThroughAThinPlate) {
    struct Case {
        float radius, speed;
        bool hull;
    };
    for (const Case c : {Case{0.2f, 5, false}, Case{0.2f, 10, false}, Case{0.25f, 10, true},
                         Case{0.2f, 12, true}, Case{0.2f, 20, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "radius " << c.radius << " speed " << c.speed << (c.hull ? " hull" : ""));
        SceneObject& plate = w.createObject("plate");
        plate.transform().setLocalScale(Vec3(3, 0.2f, 3));
        // The hull's corners at 0.5 either way, under the same plate scale, give the same 3 by 0.2
        // by 3 block as the box, so only the kind of shape differs between the cases.
        if (c.hull) {
            auto& m = plate.addComponent<MeshCollider>();
            for (float x : {-0.5f, 0.5f})
                for (float y : {-0.5f, 0.5f})
                    for (float z : {-0.5f, 0.5f}) m.points.push_back(Vec3(x, y, z));
        } else {
            plate.addComponent<BoxCollider>();
        }
        SceneObject& b = ball(Vec3(0, 1.5f, 0), c.radius);
        body(b).setVelocity(Vec3(0, -c.speed, 0));
        run(1.0f);
        EXPECT_GT(height(b), 0.1f) << "stopped on the top face";
        EXPECT_EQ(log(b).contacts.size(), 1u);
        w.destroy(b);
        w.destroy(plate);
    }
}

TEST_F(ColliderKinematic, BoxesFollowTheirTurningParent) {
    SceneObject& tower = w.createObject("tower");
    box(Vec3(2, 0, 0), Vec3(1, 0.2f, 1), &tower);
    SceneObject& first = ball(Vec3(2, 1, 0));
    run(1.0f);
    ASSERT_NEAR(height(first), 0.3f, 0.02f) << "rests on the box";

    // The box has no body and is not touched here; only its parent turns. The collider must pick
    // up the new world transform, and the ball resting on it must not stay up on support that has
    // gone.
    tower.transform().rotate(Vec3(0, 90, 0));  // the box swings to (0, 0, -2)
    run(0.5f);
    EXPECT_LT(height(first), -0.5f) << "the box moved away from under it";

    SceneObject& second = ball(Vec3(0, 1, -2));
    run(1.0f);
    EXPECT_NEAR(height(second), 0.3f, 0.02f) << "the box is where its parent turned it";
    EXPECT_EQ(log(second).contacts.size(), 1u);
}

TEST_F(ColliderKinematic, TurningPlatesKeepARestingBallWithoutReports) {
    SceneObject& tower = w.createObject("tower");
    SceneObject& ring = box(Vec3(0, 0, 0), Vec3(6, 0.2f, 6), &tower);
    SceneObject& b = ball(Vec3(1.5f, 1, 0));
    // Friction with the turning plate would carry the ball round from x = 1.5. With x, z and
    // rotation locked it can only move up and down, so the plate slides beneath it and a false new
    // landing would show in the counts.
    body(b).constraints =
        Rigidbody::kFreezePositionX | Rigidbody::kFreezePositionZ | Rigidbody::kFreezeRotation;
    // 200 steps of 0.6 degrees turn the plate by 120 degrees in four seconds, with the ball in
    // contact nearly all that time.
    for (int i = 0; i < 200; ++i) {
        tower.transform().rotate(Vec3(0, 0.6f, 0));
        w.step(kFrame);
    }
    EXPECT_NEAR(height(b), 0.3f, 0.02f);
    EXPECT_EQ(log(b).contacts.size(), 1u) << "one landing, no jitter reports while the plate turns";
    EXPECT_EQ(log(ring).contacts.size(), 1u);
}

// A plate far from every body turns for a while; a ball that then comes to it, from above or fast
// from below, meets it where it is now, and a ball at the place it turned away from meets nothing.
TEST_F(ColliderKinematic, FarPlatesThatTurnedAreMetWhereTheyAreNow) {
    struct Case {
        const char* what;
        Vec3 start;      // offset from the plate's new centre
        float velocity;  // upwards, metres per second
        float gravity;
    };
    for (auto c :
         {Case{"dropped onto it", Vec3(0, 1, 0), 0, -9}, Case{"thrown up into it", Vec3(0, -6, 0), 40, 0}}) {
        SceneObject& ground = box(Vec3(0, 0, 0));
        SceneObject& resting = ball(Vec3(0, 0.5f, 0));  // keeps a body in the world, far below the plate
        SceneObject& tower = w.createObject("tower");
        SceneObject& plate = box(Vec3(2, 20, 0), Vec3(1, 0.2f, 1), &tower);
        run(0.5f);
        for (int i = 0; i < 150; ++i) {  // a quarter turn: the plate swings to (0, 20, -2)
            tower.transform().rotate(Vec3(0, 0.6f, 0));
            w.step(kFrame);
        }
        const Vec3 now = plate.transform().position();
        expectNear(now, Vec3(0, 20, -2), 1e-3f, "the plate's new place");

        // Gravity changes only after the turn, so the resting ball has settled normally. The
        // rising ball then keeps its 40 per second, which is 0.8 a step against a plate 0.2 thick.
        w.physics().setGravity(Vec3(0, c.gravity, 0));
        SceneObject& comer = ball(now + c.start);
        body(comer).setVelocity(Vec3(0, c.velocity, 0));
        // The ghost makes the same flight towards the plate's old place. A collider left behind
        // there would give it a contact even if the new place also worked.
        SceneObject& ghost = ball(Vec3(2, 20, 0) + c.start);  // where the plate was
        body(ghost).setVelocity(Vec3(0, c.velocity, 0));
        run(0.6f);

        ASSERT_EQ(log(comer).contacts.size(), 1u) << c.what;
        const Contact& hit = log(comer).contacts.front();
        EXPECT_EQ(hit.other.get(), &plate) << c.what;
        // The plate is 1 wide, so a hit within 0.5 of its centre in x and z lies on the plate at
        // its new place.
        EXPECT_NEAR(hit.point.x, now.x, 0.5f) << c.what;
        EXPECT_NEAR(hit.point.z, now.z, 0.5f) << c.what;
        EXPECT_TRUE(log(ghost).contacts.empty()) << c.what << ": nothing is left where the plate was";

        for (SceneObject* o : {&ground, &resting, &tower, &comer, &ghost}) w.destroy(*o);
        // Both cases share one world and the second sets gravity to 0, so the fixture's value is
        // put back once a case is done.
        w.physics().setGravity(Vec3(0, -9, 0));
        w.step(kFrame);
    }
}

// A plate segment's shape is built where it sits on the ring, far from its object's origin on the
// column's axis. Turned round by its parent while no body is near, it is met where it went.
TEST_F(ColliderKinematic, ShapesBuiltAwayFromTheirOriginAreMetWhereTheyTurnTo) {
    box(Vec3(0, 0, 0));
    ball(Vec3(0, 0.5f, 0));  // keeps a body in the world, far below the segment
    SceneObject& tower = w.createObject("tower");
    SceneObject& segment = w.createObject("segment", &tower);
    // The segment's origin lies on the axis the tower turns about, so its position stays (0, 20,
    // 0) through the whole turn and only its rotation changes. Anything that judged movement by
    // position alone would miss that the shape has swung 4 units out to another side.
    segment.transform().setPosition(Vec3(0, 20, 0));
    auto& shape = segment.addComponent<MeshCollider>();
    for (float x : {3.5f, 4.5f})
        for (float y : {-0.1f, 0.1f})
            for (float z : {-0.5f, 0.5f}) shape.points.push_back(Vec3(x, y, z));
    run(0.5f);
    for (int i = 0; i < 150; ++i) {  // a quarter turn: the shape swings from about (4, 20, 0) to (0, 20, -4)
        tower.transform().rotate(Vec3(0, 0.6f, 0));
        w.step(kFrame);
    }

    SceneObject& comer = ball(Vec3(0, 21, -4));
    run(1.0f);
    ASSERT_EQ(log(comer).contacts.size(), 1u);
    EXPECT_EQ(log(comer).contacts.front().other.get(), &segment);
    EXPECT_NEAR(height(comer), 20.1f + 0.2f, 0.02f) << "rests on the segment where it is now";
}
