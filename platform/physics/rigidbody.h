// platform/physics/rigidbody.h
// A dynamic body: the colliders on its object move with it under gravity, forces and contacts.
// The body and the solid colliders of the same object form one body in the physics world; after
// each step its pose is written to the object's transform, and a pose set by code (a teleport) is
// picked up before the next step, the velocity kept.
//
// A body that never touches anything: set detectCollisions to false. A body added to an object whose
// colliders were already standing in the world (a plate breaking into debris) and whose use-gravity
// flag is off at its first step drifts the same way: it starts out overlapping what it was built
// against, and pushing those apart would make it explode.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

class PhysicsWorld;
class SceneObject;

class Rigidbody : public Component {
public:
    enum Constraint : unsigned {
        kFreezePositionX = 1,
        kFreezePositionY = 2,
        kFreezePositionZ = 4,
        kFreezeRotationX = 8,
        kFreezeRotationY = 16,
        kFreezeRotationZ = 32,
        kFreezePosition = 7,
        kFreezeRotation = 56,
        kFreezeAll = 63,
    };

    float mass = 1.0f;             // kilograms
    bool useGravity = true;        // the world's gravity acts on it
    float drag = 0.0f;             // linear damping per second
    float angularDrag = 0.05f;     // angular damping per second
    unsigned constraints = 0;      // Constraint bits: axes that stay put (world axes)
    bool detectCollisions = true;  // false: it moves but touches nothing and nothing touches it

    Rigidbody() = default;
    Rigidbody(const Rigidbody& o);  // copies the fields; a copy starts outside the physics world

    [[nodiscard]] Vec3 velocity() const;
    void setVelocity(const Vec3& v);  // also before the body is in the world: applies when it enters
    [[nodiscard]] Vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const Vec3& w);
    // A force along the body's own axes, acting for one 0.02 s step: dv = F * 0.02 / m.
    void addRelativeForce(const Vec3& force);
    // A torque about the body's own axes, acting for one step.
    void addRelativeTorque(const Vec3& torque);
    void addForce(const Vec3& force);  // world axes, one step

    void onEnable() override;
    void onDisable() override;

    // 1 for each world axis it may move along (or turn about, with rotation), 0 for a locked one.
    [[nodiscard]] static Vec3 freeAxes(unsigned constraintBits) {
        return Vec3((constraintBits & 1u) ? 0.0f : 1.0f, (constraintBits & 2u) ? 0.0f : 1.0f,
                    (constraintBits & 4u) ? 0.0f : 1.0f);
    }

    // Physics world bookkeeping.
    void* m_body = nullptr;           // the backend's body while in the physics world
    Vec3 m_pendingVelocity{0, 0, 0};  // velocity set while outside the physics world
    Vec3 m_pendingAngular{0, 0, 0};
    Vec3 m_force{0, 0, 0};            // world force gathered for the next step
    Vec3 m_torque{0, 0, 0};           // world torque gathered for the next step
    Vec3 m_pose{0, 0, 0};             // the position last written to (or read from) the transform
    Quat m_poseRotation{1, 0, 0, 0};  // the rotation likewise; a change between steps is a teleport
    int32_t m_slot = -1;              // index in the physics world's list of active bodies, -1 when not on it
};

// The object's rigid body, added when it has none. An object that already has one keeps it, and one
// log line says so (the caller's settings then apply to that body).
Rigidbody& addRigidbodyTo(SceneObject& object);
