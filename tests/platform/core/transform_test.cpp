// Transform maths: Euler order, world values through parents, and the y angle read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerAnglesRoundTripInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    for (auto c :
         {Case{{0, 120, 0}, {0, 120, 0}}, Case{{0, -160, 0}, {0, 200, 0}}, Case{{90, 0, 0}, {90, 0, 0}},
          Case{{10, 20, 30}, {10, 20, 30}}, Case{{0, 360, 0}, {0, 0, 0}}}) {
        Vec3 got = math::eulerAngles(math::euler(c.in));
        if (got.y > 359.99f) got.y -= 360;
        expectNear(got, c.out, 1e-3f);
    }
}

TEST(Transform, YawTurnsForwardTowardsPlusX) {
    World w;
    SceneObject& o = w.createObject("o");
    o.transform().setLocalEulerAngles({0, 90, 0});
    expectNear(o.transform().forward(), {1, 0, 0});
}

TEST(Transform, WorldValuesFollowTheParentChain) {
    World w;
    SceneObject& root = w.createObject("root");
    SceneObject& child = w.createObject("child", &root);
    child.transform().setLocalPosition({1, 0, 0});
    root.transform().setLocalEulerAngles({0, 90, 0});
    root.transform().setLocalPosition({0, 2, 0});
    expectNear(child.transform().position(), {0, 2, -1});

    child.transform().setPosition({5, 5, 5});  // keeps the parent
    EXPECT_EQ(child.parent(), &root);
    expectNear(child.transform().position(), {5, 5, 5});

    child.setParent(nullptr);  // keeps the world position
    expectNear(child.transform().position(), {5, 5, 5});
}

// Placing by world position under a parent that moved, or under another parent, since the last
// placement: each must use the parent's matrix as it is now.
TEST(Transform, PlacingByWorldPositionFollowsTheParentAsItIsNow) {
    World w;
    SceneObject& a = w.createObject("a");
    SceneObject& b = w.createObject("b");
    b.transform().setLocalPosition({0, -3, 0});
    SceneObject& first = w.createObject("first", &a);
    SceneObject& second = w.createObject("second", &a);
    SceneObject& other = w.createObject("other", &b);
    first.transform().setPosition({1, 2, 3});
    a.transform().setLocalEulerAngles({0, 90, 0});
    second.transform().setPosition({1, 2, 3});
    other.transform().setPosition({1, 2, 3});
    for (SceneObject* o : {&first, &second, &other})
        expectNear(o->transform().position(), o == &first ? Vec3(3, 2, -1) : Vec3(1, 2, 3));
}

TEST(Transform, RotateInSelfAndWorldSpaceAndTranslateAlongOwnAxes) {
    World w;
    SceneObject& o = w.createObject("o");
    o.transform().setLocalEulerAngles({90, 0, 0});  // own up now points along +z... of the world: (0, 0, 1)
    o.transform().translate({0, 1, 0}, Space::Self);
    expectNear(o.transform().position(), {0, 0, 1});
    o.transform().translate({0, 1, 0}, Space::World);
    expectNear(o.transform().position(), {0, 1, 1});

    SceneObject& s = w.createObject("s");
    s.transform().rotate({0, 30, 0}, Space::World);
    s.transform().rotate({0, 30, 0}, Space::Self);
    EXPECT_NEAR(s.transform().localEulerAngles().y, 60, 1e-3f);
}

TEST(Transform, LookAtTurnsForwardToTheTarget) {
    World w;
    SceneObject& o = w.createObject("o");
    o.transform().setPosition({1, 1, 1});
    o.transform().lookAt({1, 1, 5});
    expectNear(o.transform().forward(), {0, 0, 1});
    o.transform().lookAt({4, 1, 1});
    expectNear(o.transform().forward(), {1, 0, 0});
}

// Scale applies before rotation at each level, and a parent's scale stretches its child's offset.
TEST(Transform, ScaleAndRotationComposeDownTheChain) {
    World w;
    SceneObject& root = w.createObject("root");
    SceneObject& child = w.createObject("child", &root);
    root.transform().setLocalPosition({1, 0, 0});
    root.transform().setLocalScale({2, 1, 3});
    child.transform().setLocalPosition({0, 0, 1});      // stretched to 3 along the root's z
    child.transform().setLocalEulerAngles({0, 90, 0});  // its +z turns to the root's +x
    child.transform().setLocalScale({1, 4, 1});
    expectNear(child.transform().position(), {1, 0, 3});
    expectNear(child.transform().transformPoint({0, 0, 1}), {3, 0, 3});  // along the root's x, times 2
    expectNear(child.transform().transformPoint({0, 1, 0}), {1, 4, 3});
    expectNear(child.transform().lossyScale(), {2, 4, 3});

    root.transform().setLocalEulerAngles({0, 90, 0});  // everything below follows
    expectNear(child.transform().position(), {4, 0, 0});
    expectNear(child.transform().transformPoint({0, 0, 1}), {4, 0, -2});
}

// The height read without making matrices current must equal the one the matrices give, whether
// the chain above is current, stale after a parent turned, or never computed.
// The height matches the matrix; the scale bound is never below the matrix's largest stretch (a view
// test would drop what it can see) and not far above it.
TEST(Transform, PositionWorldHeightAndScaleBoundWithoutTheMatrixHoldToTheMatrix) {
    struct Case {
        const char* what;
        bool computeFirst;  // the chain's matrices are current before the parent turns
        Vec3 parentTurn;    // degrees, applied to the tower after that
    };
    for (auto c :
         {Case{"never computed", false, {0, 0, 0}}, Case{"current", true, {0, 0, 0}},
          Case{"stale after a spin", true, {0, 35, 0}}, Case{"stale after a tilt", true, {20, 0, 10}}}) {
        World w;
        SceneObject& tower = w.createObject("tower");
        tower.transform().setLocalPosition(Vec3(0, 3, 0));
        tower.transform().setLocalEulerAngles(Vec3(5, 40, 0));
        tower.transform().setLocalScale(Vec3(1, 2, 1));
        SceneObject& plate = w.createObject("plate", &tower);
        plate.transform().setLocalPosition(Vec3(0.5f, -4, 0.2f));
        plate.transform().setLocalEulerAngles(Vec3(0, 0, 30));
        SceneObject& segment = w.createObject("segment", &plate);
        segment.transform().setLocalPosition(Vec3(1, 0.1f, 0));
        segment.transform().setLocalScale(Vec3(1.5f, 0.5f, 1));
        const Vec3 point(0.3f, 0.2f, -0.4f);
        if (c.computeFirst) (void)segment.transform().localToWorld();
        tower.transform().rotate(c.parentTurn);
        const float fast = segment.transform().worldHeightOf(point);
        const float bound = segment.transform().scaleBound();
        const Vec3 placed = segment.transform().positionUncached();
        EXPECT_EQ(placed, segment.transform().position()) << c.what << ": the very same floats";
        EXPECT_NEAR(fast, segment.transform().transformPoint(point).y, 1e-4f) << c.what;
        const glm::mat3 m(segment.transform().localToWorld());
        float stretch = 0;
        for (int i = 0; i < 512; ++i) {  // directions over the sphere
            const float a = float(i) * 2.39996f, z = 1.0f - 2.0f * (float(i) + 0.5f) / 512.0f;
            const float r = std::sqrt(1.0f - z * z);
            stretch = std::max(stretch, glm::length(m * Vec3(r * std::cos(a), r * std::sin(a), z)));
        }
        EXPECT_GE(bound, stretch * 0.9999f) << c.what;
        EXPECT_LE(bound, stretch * 3.0f) << c.what;
    }
}
