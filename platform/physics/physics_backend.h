// platform/physics/physics_backend.h
// The engine that simulates the physics world: what PhysicsWorld asks of it each fixed step.
//
// PhysicsWorld keeps the model: the fixed-step clock, the lists of colliders and bodies active in the
// hierarchy, the state of each body while it is outside the engine (velocity, gathered force and
// torque, the pose last written to its transform), the order poses are written back in and the
// delivery of contacts to the hooks. A backend keeps what the engine itself needs: its objects for
// the listed colliders and bodies, their shapes, and which pairs are touching.
//
// Which backend a World gets is the executable's choice: it compiles in one definition of
// makePhysicsBackend (physics/bullet/linked_backend.cpp, through the platform target).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

class World;
class Collider;
class Rigidbody;
class SceneObject;

// A pair of objects that began touching in the last step, as the backend saw it.
struct BeganContact {
    Ref<SceneObject> a, b;
    std::string tagA, tagB;  // their tags when the contact began
    Ref<SceneObject> parentA, parentB;
    Collider* colliderA = nullptr;
    Collider* colliderB = nullptr;
    Vec3 pointOnA{0, 0, 0};  // world points on each surface
    Vec3 pointOnB{0, 0, 0};
    Vec3 normalOnB{0, 1, 0};  // points from b towards a
    bool overlap = false;     // one of them is a trigger
    uint64_t key = 0;         // tells the pair apart from every other in the world
};

class PhysicsBackend {
public:
    using Colliders = std::vector<Collider*>;
    using Bodies = std::vector<Rigidbody*>;

    virtual ~PhysicsBackend() = default;

    virtual void setGravity(const Vec3& g) = 0;

    // Brings the engine in line with the active colliders and bodies: flags switched, bodies not yet
    // created, colliders moved, poses set by code, the forces gathered since the last step (which it
    // then clears on the bodies). A body it creates takes its pending velocity and the transform's
    // pose, which it records in Rigidbody::m_pose and m_poseRotation.
    virtual void refresh(const Colliders& colliders, const Bodies& bodies) = 0;
    // Advances the engine by one fixed step.
    virtual void simulate(float seconds) = 0;
    // Where the engine has a body after the last step.
    virtual void pose(const Rigidbody& b, Vec3& position, Quat& rotation) const = 0;
    // Appends the pairs that began touching in the last step.
    virtual void collectContacts(std::vector<BeganContact>& began) = 0;

    // A collider or body leaves the engine (hidden, disabled or destroyed). A body's colliders then
    // stand on their own again at the next refresh, if they stay active.
    virtual void leave(Collider& c) = 0;
    virtual void leave(Rigidbody& b) = 0;

    // The velocities of a body in the engine (Rigidbody::m_body set), world axes.
    [[nodiscard]] virtual Vec3 velocity(const Rigidbody& b) const = 0;
    virtual void setVelocity(Rigidbody& b, const Vec3& v) = 0;  // locked axes are dropped
    [[nodiscard]] virtual Vec3 angularVelocity(const Rigidbody& b) const = 0;
    virtual void setAngularVelocity(Rigidbody& b, const Vec3& w) = 0;
};

// The backend the executable chose.
std::unique_ptr<PhysicsBackend> makePhysicsBackend(World& world);
