// platform/physics/physics_world.h
// The physics world of one World: gravity, a fixed 0.02 s step with an accumulator, and the
// contact and overlap reports. The engine that simulates it is a PhysicsBackend (physics/bullet/).
//
// Only what is active exists: colliders and bodies join the backend lazily, before the next step, and
// leave it at once when hidden or destroyed, so a hierarchy that is cloned and hidden within one
// frame never reaches the backend and hidden objects cost nothing per step. Contacts begin once per
// pair of objects when they touch and end when they have moved apart by the backend's contact
// breaking distance; bodies and colliders on one object never report each other.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/physics_backend.h"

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

    [[nodiscard]] PhysicsBackend& backend() const { return *m_backend; }

private:
    void step();
    void writeBack();
    void dispatchContacts();

    Vec3 m_gravity{0, -9.81f, 0};
    std::unique_ptr<PhysicsBackend> m_backend;
    PhysicsBackend::Colliders m_colliders;                 // active in the hierarchy, enabled or not
    PhysicsBackend::Bodies m_bodies;                       // active in the hierarchy
    std::vector<BeganContact> m_began;                     // contacts of the last step, before their hooks
    std::vector<std::pair<int, Rigidbody*>> m_writeOrder;  // bodies by depth, kept for its storage
    float m_accumulator = 0;
    int m_steps = 0;
};
