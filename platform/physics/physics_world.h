// platform/physics/physics_world.h
// The physics world of one World: gravity, a fixed 0.02 s step with an accumulator, and the
// contact and overlap reports. Its backend lives in physics/bullet/.
//
// Only what is active exists: colliders and bodies join the backend lazily, before the next step, and
// leave it at once when hidden or destroyed, so a hierarchy that is cloned and hidden within one
// frame never reaches the backend and hidden objects cost nothing per step. Contacts begin once per
// pair of objects when they touch and end when they have moved apart by the backend's contact
// breaking distance; bodies and colliders on one object never report each other.
#pragma once

#include <memory>

#include "platform/core/math.h"

class World;
class Collider;
class Rigidbody;

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(const Vec3& g);
    [[nodiscard]] Vec3 gravity() const;
    static constexpr float kStep = 0.02f;  // seconds of one step
    static constexpr int kMaxSteps = 8;    // per frame, so that a stall cannot spiral

    // Advances by a frame's time: as many fixed steps as have accrued, with contact hooks. After
    // kMaxSteps the backlog is dropped.
    void update(float frameTime);
    [[nodiscard]] int stepsTaken() const { return m_steps; }  // steps of the last update
    // Brings the backend in line with the scene (shown, hidden, moved, switched) without stepping;
    // every step does this first.
    void refresh();

    // Called by colliders and bodies as they enter and leave the active hierarchy.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);

    struct Impl;
    [[nodiscard]] Impl& impl() { return *m_impl; }

private:
    World& m_world;
    std::unique_ptr<Impl> m_impl;
    float m_accumulator = 0;
    int m_steps = 0;
};
