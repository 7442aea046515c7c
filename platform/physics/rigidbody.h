// platform/physics/rigidbody.h
// A dynamic body: the colliders on its object move with it under gravity, forces and contacts.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class PhysicsWorld;

class Rigidbody : public Component {
public:
    enum Constraint : unsigned {
        kFreezePositionX = 1, kFreezePositionY = 2, kFreezePositionZ = 4,
        kFreezeRotationX = 8, kFreezeRotationY = 16, kFreezeRotationZ = 32,
        kFreezePosition = 7, kFreezeRotation = 56, kFreezeAll = 63,
    };

    float mass = 1.0f;          // kilograms
    bool useGravity = true;     // the world's gravity acts on it
    float drag = 0.0f;          // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    unsigned constraints = 0;   // Constraint bits: axes that stay put

    [[nodiscard]] Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    [[nodiscard]] Vec3 angularVelocity() const;   // radians per second, world axes
    void setAngularVelocity(const Vec3& w);
    // A force along the body's own axes, acting for one 0.02 s step: dv = F * 0.02 / m.
    void addRelativeForce(const Vec3& force);
    // A torque about the body's own axes, acting for one step.
    void addRelativeTorque(const Vec3& torque);
    void addForce(const Vec3& force);              // world axes, one step

    void onEnable() override;
    void onDisable() override;

    // Physics backend bookkeeping.
    void* m_body = nullptr;       // the backend's body while in the physics world
    Vec3 m_pendingVelocity{0, 0, 0};   // velocity set while outside the physics world
    Vec3 m_pendingAngular{0, 0, 0};
};
