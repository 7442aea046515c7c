// The fixed step: frame times accrue into 0.02 s steps, and a stall costs at most kMaxSteps.
#include "physics/physics_fixture.h"

using PhysicsStep = PhysicsFixture;

TEST_F(PhysicsStep, FrameTimesAccrueIntoFixedStepsAndAStallIsCapped) {
    struct Frame {
        float seconds;
        int steps;
    };
    const Frame frames[] = {{0.02f, 1}, {0.01f, 0},  {0.01f, 1},
                            {0.05f, 2}, {0.03f, 2},  {1.0f, PhysicsWorld::kMaxSteps},
                            {0.02f, 1}, {0.016f, 0}, {0.016f, 1}};
    SceneObject& b = ball(Vec3(0, 100, 0));
    int total = 0;
    for (const Frame& f : frames) {
        w.physics().update(f.seconds);
        total += f.steps;
        EXPECT_EQ(w.physics().stepsTaken(), f.steps) << "frame of " << f.seconds << " s";
    }
    EXPECT_NEAR(body(b).velocity().y, -9.0f * PhysicsWorld::kStep * float(total), 1e-3f)
        << "gravity per step";
}
