/*
 * Keeps a body's velocities and forces, and passes the velocities on to the physics backend while
 * m_body is set. The getters then ask the backend; otherwise they answer from the pending fields,
 * with locked axes zeroed. Forces and torques just add up here, already turned into world axes.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

// Reading through the getters gives the copy the source's current velocity even when the backend
// holds it; m_body, m_slot and the gathered forces stay at their defaults.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass(o.mass),
      useGravity(o.useGravity),
      drag(o.drag),
      angularDrag(o.angularDrag),
      constraints(o.constraints),
      detectCollisions(o.detectCollisions),
      m_pendingVelocity(o.velocity()),
      m_pendingAngular(o.angularVelocity()) {}

void Rigidbody::addRelativeForce(const Vec3& force) {
    m_force += transform().rotation() * force;
}

void Rigidbody::addRelativeTorque(const Vec3& torque) {
    m_torque += transform().rotation() * torque;
}

void Rigidbody::addForce(const Vec3& force) {
    m_force += force;
}

// In the engine the body's velocities are the engine's; outside it they wait for it to enter.
Vec3 Rigidbody::velocity() const {
    return m_body ? world().physics().backend().velocity(*this) : m_pendingVelocity * freeAxes(constraints);
}

void Rigidbody::setVelocity(const Vec3& v) {
    m_pendingVelocity = v;
    if (m_body) world().physics().backend().setVelocity(*this, v);
}

Vec3 Rigidbody::angularVelocity() const {
    // The shift moves the rotation bits onto the position bits that freeAxes tests:
    // kFreezeRotationY, 16, becomes 2 and zeroes y.
    return m_body ? world().physics().backend().angularVelocity(*this)
                  : m_pendingAngular * freeAxes(constraints >> 3);
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    m_pendingAngular = w;
    if (m_body) world().physics().backend().setAngularVelocity(*this, w);
}

void Rigidbody::onEnable() {
    world().physics().add(*this);
}

void Rigidbody::onDisable() {
    world().physics().remove(*this);
}

Rigidbody& addRigidbodyTo(SceneObject& object) {
    if (Rigidbody* existing = object.getComponent<Rigidbody>()) {
        object.world().log().info("'" + object.name() + "' already has a rigid body; it keeps it");
        return *existing;
    }
    return object.addComponent<Rigidbody>();
}
