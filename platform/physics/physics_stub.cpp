// Stand-in until the Bullet backend lands: gravity is kept, nothing moves.
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

struct PhysicsWorld::Impl {
    Vec3 gravity{0, -9.81f, 0};
};

// Impl is complete only in this file, so the constructor and the defaulted destructor must stay
// below its definition; the unique_ptr needs the full type to delete it.
PhysicsWorld::PhysicsWorld(World& world) : m_world(world), m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::setGravity(const Vec3& g) { m_impl->gravity = g; }
Vec3 PhysicsWorld::gravity() const { return m_impl->gravity; }
// The frame time is ignored and the step count is left alone, so stepsTaken() stays at 0.
void PhysicsWorld::update(float) {}
void PhysicsWorld::add(Collider&) {}
void PhysicsWorld::remove(Collider&) {}
void PhysicsWorld::add(Rigidbody&) {}
void PhysicsWorld::remove(Rigidbody&) {}

// With no step to change it, the velocity read here is whatever setVelocity() stored last.
Vec3 Rigidbody::velocity() const { return m_pendingVelocity; }
void Rigidbody::setVelocity(const Vec3& v) { m_pendingVelocity = v; }
Vec3 Rigidbody::angularVelocity() const { return m_pendingAngular; }
void Rigidbody::setAngularVelocity(const Vec3& w) { m_pendingAngular = w; }
// Forces and torques are dropped, so pushing a body leaves its velocity as it was.
void Rigidbody::addRelativeForce(const Vec3&) {}
void Rigidbody::addRelativeTorque(const Vec3&) {}
void Rigidbody::addForce(const Vec3&) {}
void Rigidbody::onEnable() {}
void Rigidbody::onDisable() {}
void Collider::setEnabled(bool on) { enabled = on; }
void Collider::onEnable() {}
void Collider::onDisable() {}
