// tests/platform/physics/physics_fixture.h
// A small scene for the physics tests: the game's gravity, boxes to land on, balls that fall, and a
// component on each that records what the physics world told it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

struct ContactLog : Component {
    std::vector<Contact> contacts;
    std::vector<Contact> overlaps;
    void onContact(const Contact& c) override { contacts.push_back(c); }
    void onOverlap(const Contact& c) override { overlaps.push_back(c); }
};

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    PhysicsFixture() { w.physics().setGravity(Vec3(0, -9, 0)); }

    // A box collider, by default a plate 0.2 thick whose top is at y = pos.y + 0.1.
    SceneObject& box(const Vec3& pos, const Vec3& size = Vec3(4, 0.2f, 4), SceneObject* parent = nullptr) {
        SceneObject& o = w.createObject("box", parent);
        o.transform().setPosition(pos);
        o.addComponent<BoxCollider>().size = size;
        o.addComponent<ContactLog>();
        return o;
    }

    // A dynamic sphere under gravity.
    SceneObject& ball(const Vec3& pos, float radius = 0.2f) {
        SceneObject& o = w.createObject("ball");
        o.transform().setPosition(pos);
        o.addComponent<SphereCollider>().radius = radius;
        o.addComponent<Rigidbody>();
        o.addComponent<ContactLog>();
        return o;
    }

    void run(float seconds) {
        const int frames = int(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) w.step(kFrame);
    }

    static ContactLog& log(const SceneObject& o) { return *o.getComponent<ContactLog>(); }
    static Rigidbody& body(const SceneObject& o) { return *o.getComponent<Rigidbody>(); }
    static float height(const SceneObject& o) { return o.transform().position().y; }

    World w;
};

inline void expectNear(const Vec3& actual, const Vec3& expected, float tolerance, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
