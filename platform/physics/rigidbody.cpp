/*
 * Copies rigid bodies, sums the forces and torques put on them in world axes, and enters or
 * removes them from the physics world as they are enabled or disabled.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

// Velocities are read through the getters, not the source's pending fields; summed forces and
// torques are not carried over.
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

// Only rotation applies, not scale: on an object turned 180 degrees about y, (0, 0, 1) adds (0, 0,
// -1).
void Rigidbody::addRelativeForce(const Vec3& force) {
    m_force += transform().rotation() * force;
}

void Rigidbody::addRelativeTorque(const Vec3& torque) {
    m_torque += transform().rotation() * torque;
}

void Rigidbody::addForce(const Vec3& force) {
    m_force += force;
}

void Rigidbody::onEnable() {
    world().physics().add(*this);
}

void Rigidbody::onDisable() {
    world().physics().remove(*this);
}

// An existing body is returned with its settings untouched.
Rigidbody& addRigidbodyTo(SceneObject& object) {
    if (Rigidbody* existing = object.getComponent<Rigidbody>()) {
        object.world().log().info("'" + object.name() + "' already has a rigid body; it keeps it");
        return *existing;
    }
    return object.addComponent<Rigidbody>();
}
