#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigidbody.h"

namespace {

int depthOf(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : m_backend(makePhysicsBackend(world)) {
    m_backend->setGravity(m_gravity);
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : m_colliders) m_backend->leave(*c);
    for (Rigidbody* b : m_bodies) m_backend->leave(*b);
}

void PhysicsWorld::setGravity(const Vec3& g) {
    m_gravity = g;
    m_backend->setGravity(g);
}

Vec3 PhysicsWorld::gravity() const {
    return m_gravity;
}

void PhysicsWorld::update(float frameTime) {
    constexpr float kSlack = 1e-5f;  // a frame of exactly one step must not miss it to rounding
    m_accumulator += std::max(frameTime, 0.0f);
    m_steps = 0;
    while (m_accumulator + kSlack >= kStep) {
        if (m_steps == kMaxSteps) {  // a stall: drop the backlog rather than fall further behind
            m_accumulator = 0;
            break;
        }
        m_accumulator = std::max(m_accumulator - kStep, 0.0f);
        ++m_steps;
        step();
    }
}

void PhysicsWorld::refresh() {
    m_backend->refresh(m_colliders, m_bodies);
}

void PhysicsWorld::step() {
    m_backend->refresh(m_colliders, m_bodies);
    m_backend->simulate(kStep);
    writeBack();
    m_backend->collectContacts(m_began);
    dispatchContacts();
}

// Parents first, so that a child's pose is written after the parent's has moved it.
void PhysicsWorld::writeBack() {
    m_writeOrder.clear();
    for (Rigidbody* b : m_bodies) m_writeOrder.push_back({m_bodies.size() > 1 ? depthOf(b->object()) : 0, b});
    if (m_writeOrder.size() > 1)
        std::stable_sort(m_writeOrder.begin(), m_writeOrder.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, b] : m_writeOrder) {
        Vec3 pos;
        Quat rot;
        m_backend->pose(*b, pos, rot);
        Transform& t = b->transform();
        if (pos != b->m_pose) t.setPosition(pos);
        if (rot != b->m_poseRotation) t.setRotation(rot);
        b->m_pose = t.position();
        b->m_poseRotation = t.rotation();
    }
}

// Hooks may destroy or hide objects, add bodies or change velocities: everything was collected first,
// and each side is told only while its object is still alive and active. Each side is given the
// point on the other's surface.
void PhysicsWorld::dispatchContacts() {
    if (m_began.empty()) return;
    const std::vector<BeganContact> events = std::move(m_began);
    m_began.clear();
    for (const BeganContact& e : events) {
        if (SceneObject* a = e.a.get(); a && a->activeInHierarchy()) {
            Contact c{e.b, e.tagB, e.parentB, e.colliderB, e.pointOnB, e.normalOnB};
            a->sendContact(c, e.overlap);
        }
        if (SceneObject* b = e.b.get(); b && b->activeInHierarchy()) {
            Contact c{e.a, e.tagA, e.parentA, e.colliderA, e.pointOnA, -e.normalOnB};
            b->sendContact(c, e.overlap);
        }
    }
}

void PhysicsWorld::add(Collider& c) {
    if (c.m_slot >= 0) return;
    c.m_slot = int32_t(m_colliders.size());
    c.m_mode = 0;
    c.m_handle = nullptr;
    c.m_inWorld = false;
    m_colliders.push_back(&c);
}

void PhysicsWorld::remove(Collider& c) {
    if (c.m_slot < 0) return;
    m_backend->leave(c);
    const auto slot = size_t(c.m_slot);
    m_colliders[slot] = m_colliders.back();
    m_colliders[slot]->m_slot = int32_t(slot);
    m_colliders.pop_back();
    c.m_slot = -1;
}

void PhysicsWorld::add(Rigidbody& b) {
    if (b.m_slot >= 0) return;
    b.m_slot = int32_t(m_bodies.size());
    m_bodies.push_back(&b);
}

// A body that was in the engine comes back at rest.
void PhysicsWorld::remove(Rigidbody& b) {
    if (b.m_slot < 0) return;
    if (b.m_body) {
        m_backend->leave(b);
        b.m_pendingVelocity = Vec3(0);
        b.m_pendingAngular = Vec3(0);
        b.m_force = Vec3(0);
        b.m_torque = Vec3(0);
    }
    const auto slot = size_t(b.m_slot);
    m_bodies[slot] = m_bodies.back();
    m_bodies[slot]->m_slot = int32_t(slot);
    m_bodies.pop_back();
    b.m_slot = -1;
}
