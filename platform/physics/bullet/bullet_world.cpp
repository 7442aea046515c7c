// The physics backend on Bullet: the bridge between the physics world's model and Bullet's objects.
//
// The physics world hands over the colliders and bodies that are active in the hierarchy; nothing
// else is looked at. Each step first reconciles them with Bullet (a collider's enabled and trigger
// flags, bodies not yet created, moved fixed colliders, poses set by code), then steps Bullet once;
// the physics world then reads the bodies' poses and the contacts that began.
//
// What a collider becomes in Bullet:
// - a fixed collision object of its own when its object has no body: it follows its transform;
// - a sensor of its own when it is a trigger (on a body's object too): it follows its transform and
//   reports overlaps with bodies;
// - a part of its object's rigid body otherwise (a compound when there are several or one is offset).
//
// Collision filtering: fixed colliders and sensors meet bodies only, bodies meet everything, and a
// body that meets nothing (a drifting one, see rigidbody.h, or one that detects no collisions) is
// stepped in a world of its own that has no broadphase to keep (drift_world.h).
//
// Fixed colliders far from every colliding body are left where Bullet last had them: only those
// whose old bounds or new place come near a body's reach for the coming step are moved, so a turning
// tower costs Bullet the few plates around the ball instead of every visible one. A collider left
// behind can meet nothing, since no body comes near where Bullet still holds it, and it is moved the
// step a body comes near either place.
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/bullet/bullet_backend.h"
#include "platform/physics/bullet/bullet_shapes.h"
#include "platform/physics/bullet/drift_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_backend.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

using bullet::toBt;
using bullet::toQuat;
using bullet::toVec;

namespace {

// Collider::m_mode; kNone (0) is what the physics world sets on a collider it lists.
enum Mode : uint8_t { kNone, kFixed, kSensor, kInBody, kFailed };
enum Group : int { kFixedGroup = 1, kBodyGroup = 2, kSensorGroup = 4 };
constexpr int kFixedMask = kBodyGroup;
constexpr int kSensorMask = kBodyGroup;
constexpr int kBodyMask = kFixedGroup | kBodyGroup | kSensorGroup;

// Fixed colliders give the broadphase bounds this much larger than they are, and move them only when
// the collider leaves them: a turning tower then moves its bounds every few steps instead of every
// step, and each move costs the broadphase a query against everything.
constexpr float kFatMargin = 0.5f;

// A manifold point at most this far apart begins a contact. The pair stays in contact while Bullet
// keeps any point for it, that is until the two are its breaking distance (0.02) apart, so a resting
// body's tiny hops never report again.
constexpr float kTouchDistance = 0.005f;

// How far beyond its reach for the coming step (its bounds grown by its speed) a body makes fixed
// colliders follow their transforms: room for the solver's pushes within the step.
constexpr float kNearMargin = 1.0f;
// More reach boxes than this are merged into one, so the test per collider stays a few compares.
constexpr size_t kMaxZones = 8;

struct Zone {
    btVector3 lo, hi;
    [[nodiscard]] bool overlaps(const btVector3& a, const btVector3& b) const {
        return a.x() <= hi.x() && b.x() >= lo.x() && a.y() <= hi.y() && b.y() >= lo.y() && a.z() <= hi.z() &&
               b.z() >= lo.z();
    }
};

// What Bullet's user pointer of every collision object points at.
struct Owner {
    uint32_t serial = 0;  // unique within the world, so pairs are never confused
    SceneObject* object = nullptr;
    bool sensor = false;
    virtual ~Owner() = default;
    [[nodiscard]] virtual Collider* part(int index) const = 0;
};

struct FixedRec final : Owner {
    Collider* collider = nullptr;
    std::shared_ptr<btCollisionShape> shape;
    btCollisionObject co;
    Mat4 matrix{0.0f};                           // the world matrix last applied
    btVector3 fatMin{0, 0, 0}, fatMax{0, 0, 0};  // the bounds the broadphase holds, a little larger
    Vec3 scale{1, 1, 1};                         // the world scale the shape was built at
    float radius = 0;  // the shape's bounds lie within this distance of its origin (metres, world)
    // The middle of the shape's bounds in its own frame, and the distance from there to their
    // corners: a plate segment's mesh is built where it sits on the ring, so its origin is on the
    // column's axis and a ball of the radius above would reach round the whole ring.
    btVector3 middle{0, 0, 0};
    float spread = 0;
    [[nodiscard]] Collider* part(int) const override { return collider; }
};

struct BodyRec final : Owner {
    Rigidbody* rb = nullptr;
    std::vector<Collider*> parts;  // the solid colliders of its object, in compound order
    std::vector<std::shared_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // for a body whose object has no solid collider
    std::unique_ptr<btRigidBody> body;
    Vec3 scale{1, 1, 1};
    float mass = 1;
    bool dirty = true;      // parts changed: the shape needs building
    bool drifting = false;  // meets nothing, decided when it is created
    bool collides = false;  // in the main Bullet world, meeting everything
    bool inDrift = false;   // in the drift world instead (meets nothing)
    float thin = 0.05f;     // metres: its thinnest extent, which sets when it is swept
    [[nodiscard]] Collider* part(int index) const override {
        if (parts.empty()) return nullptr;
        return index >= 0 && size_t(index) < parts.size() ? parts[size_t(index)] : parts.front();
    }
};

btVector3 axisFactors(unsigned locks) {
    return toBt(Rigidbody::freeAxes(locks));
}

// Our drag removes drag × dt of the velocity per step; Bullet's damping d keeps (1 − d)^dt.
float bulletDamping(float perSecond) {
    const float keep = std::clamp(1.0f - perSecond * PhysicsWorld::kStep, 0.0f, 1.0f);
    return std::clamp(1.0f - std::pow(keep, 1.0f / PhysicsWorld::kStep), 0.0f, 1.0f);
}

constexpr float kStep = PhysicsWorld::kStep;

class BulletBackend final : public PhysicsBackend {
public:
    explicit BulletBackend(World& w) : world(w) {
        dynamics.setGravity(toBt(gravity));
        dynamics.setForceUpdateAllAabbs(false);  // fixed colliders update their bounds when they move
        dynamics.getDispatchInfo().m_useContinuous = true;
        dynamics.getSolverInfo().m_splitImpulse = true;  // push apart without adding bounce
        drift.follow(dynamics);
    }

    void setGravity(const Vec3& g) override {
        gravity = g;
        dynamics.setGravity(toBt(g));
        drift.setGravity(toBt(g));
    }
    void refresh(const Colliders& colliders, const Bodies& bodies) override;
    void simulate(float seconds) override {
        dynamics.stepSimulation(seconds, 0, seconds);
        drift.step(seconds);
    }
    void pose(const Rigidbody& b, Vec3& position, Quat& rotation) const override;
    void collectContacts(std::vector<BeganContact>& began) override;
    void leave(Collider& c) override { detach(c); }
    void leave(Rigidbody& b) override { destroyBody(b); }
    [[nodiscard]] Vec3 velocity(const Rigidbody& b) const override;
    void setVelocity(Rigidbody& b, const Vec3& v) override;
    [[nodiscard]] Vec3 angularVelocity(const Rigidbody& b) const override;
    void setAngularVelocity(Rigidbody& b, const Vec3& w) override;

private:
    void attach(Collider& c);
    void detach(Collider& c);
    void makeFixed(Collider& c, bool sensor);
    void syncFixed(FixedRec& rec);
    void gatherZones(const Bodies& bodies);
    void syncFixedNearBodies(const Colliders& colliders);
    [[nodiscard]] bool nearBodies(const FixedRec& rec, const Transform& t) const;
    [[nodiscard]] bool nearBodiesInHeight(const FixedRec& rec, const Transform& t) const;
    void fitBounds(FixedRec& rec);
    void createBody(Rigidbody& rb);
    void buildBody(BodyRec& rec);
    void syncBody(BodyRec& rec);
    void destroyBody(Rigidbody& rb);
    void addToWorld(BodyRec& rec);
    void removeFromWorld(BodyRec& rec);

    World& world;
    Vec3 gravity{0, -9.81f, 0};
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    DriftWorld drift{config};  // the bodies that meet nothing
    bullet::ShapeCache shapes;
    uint32_t serial = 0;

    std::vector<uint64_t> touching;  // pairs in contact after the last step, sorted
    std::vector<uint64_t> nextTouching;
    std::vector<Zone> zones;  // where colliding bodies can reach in the coming step, with the margin
};

// --- reconciling with the scene ---

void BulletBackend::refresh(const Colliders& colliders, const Bodies& bodies) {
    for (Rigidbody* b : bodies)
        if (!b->m_body) createBody(*b);
    for (Collider* c : colliders) {
        const auto mode = Mode(c->m_mode);
        if (!c->enabled) {
            if (mode != kNone) detach(*c);
        } else if (mode == kNone) {
            attach(*c);
        } else if (mode == kFailed) {
            continue;
        } else if ((mode == kSensor) != c->isTrigger) {
            detach(*c);
            attach(*c);
        }
    }
    for (Rigidbody* b : bodies) syncBody(*static_cast<BodyRec*>(b->m_body));
    gatherZones(bodies);
    syncFixedNearBodies(colliders);
}

void BulletBackend::gatherZones(const Bodies& bodies) {
    zones.clear();
    const float fall = gravity.length() * kStep * kStep;
    for (Rigidbody* b : bodies) {
        auto* rec = static_cast<BodyRec*>(b->m_body);
        if (!rec->collides) continue;  // meets nothing, so nothing need follow it
        const btRigidBody& body = *rec->body;
        Zone z;
        body.getCollisionShape()->getAabb(body.getWorldTransform(), z.lo, z.hi);
        const float extent = (z.hi - z.lo).length() * 0.5f;
        const float speed =
            body.getLinearVelocity().length() + body.getTotalForce().length() * body.getInvMass() * kStep;
        const float reach =
            (speed + body.getAngularVelocity().length() * extent) * kStep + fall + kNearMargin;
        const btVector3 grow(reach, reach, reach);
        z.lo -= grow;
        z.hi += grow;
        zones.push_back(z);
    }
    if (zones.size() <= kMaxZones) return;
    Zone all = zones.front();
    for (const Zone& z : zones) {
        all.lo.setMin(z.lo);
        all.hi.setMax(z.hi);
    }
    zones.assign(1, all);
}

// At its new place the shape's bounds lie within its spread of where its middle goes, placed as
// syncFixed places the shape.
bool BulletBackend::nearBodies(const FixedRec& rec, const Transform& t) const {
    const btVector3 at =
        toBt(t.transformPoint(rec.collider->center)) + quatRotate(toBt(t.rotation()), rec.middle);
    const btVector3 r(rec.spread, rec.spread, rec.spread);
    const btVector3 lo = at - r, hi = at + r;
    for (const Zone& z : zones)
        if (z.overlaps(rec.fatMin, rec.fatMax) || z.overlaps(lo, hi)) return true;
    return false;
}

bool BulletBackend::nearBodiesInHeight(const FixedRec& rec, const Transform& t) const {
    const float y = t.worldHeightOf(rec.collider->center);
    const float lo = y - rec.radius, hi = y + rec.radius;
    for (const Zone& z : zones) {
        if (lo <= z.hi.y() && hi >= z.lo.y()) return true;
        if (rec.fatMin.y() <= z.hi.y() && rec.fatMax.y() >= z.lo.y()) return true;
    }
    return false;
}

// Moves the fixed colliders that moved, where a body could meet them at their old place or new.
// Their height is tested first: a plate above or below every body's reach, at its old place and its
// new, is passed over without its world matrix being made current.
void BulletBackend::syncFixedNearBodies(const Colliders& colliders) {
    for (Collider* c : colliders) {
        const auto mode = Mode(c->m_mode);
        if (mode != kFixed && mode != kSensor) continue;
        auto& rec = *static_cast<FixedRec*>(c->m_handle);
        const Transform& t = c->transform();
        if (!nearBodiesInHeight(rec, t)) continue;
        const Mat4& m = t.localToWorld();
        if (m == rec.matrix) continue;
        if (t.lossyScale() != rec.scale || nearBodies(rec, t)) syncFixed(rec);
    }
}

void BulletBackend::attach(Collider& c) {
    if (c.isTrigger) {
        makeFixed(c, true);
        return;
    }
    Rigidbody* rb = c.object().getComponent<Rigidbody>();
    if (rb && rb->m_body) {
        auto* rec = static_cast<BodyRec*>(rb->m_body);
        rec->parts.push_back(&c);
        rec->dirty = true;
        c.m_mode = kInBody;
        c.m_handle = rec;
        c.m_inWorld = true;
        return;
    }
    makeFixed(c, false);
}

void BulletBackend::detach(Collider& c) {
    switch (Mode(c.m_mode)) {
        case kFixed:
        case kSensor: {
            auto* rec = static_cast<FixedRec*>(c.m_handle);
            dynamics.removeCollisionObject(&rec->co);
            delete rec;
            break;
        }
        case kInBody: {
            auto* rec = static_cast<BodyRec*>(c.m_handle);
            std::erase(rec->parts, &c);
            rec->dirty = true;
            break;
        }
        case kNone:
        case kFailed:
            break;
    }
    c.m_mode = kNone;
    c.m_handle = nullptr;
    c.m_inWorld = false;
}

void BulletBackend::makeFixed(Collider& c, bool sensor) {
    const Transform& t = c.transform();
    const Vec3 scale = t.lossyScale();
    std::shared_ptr<btCollisionShape> shape = shapes.make(c, scale);
    if (!shape) {
        world.log().error("the collider on '" + c.object().name() +
                          "' has no shape (a mesh without vertices?)");
        c.m_mode = kFailed;
        c.m_inWorld = true;
        return;
    }
    auto* rec = new FixedRec;
    rec->serial = ++serial;
    rec->object = &c.object();
    rec->sensor = sensor;
    rec->collider = &c;
    rec->shape = std::move(shape);
    rec->scale = scale;
    btVector3 lo, hi;
    rec->shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 corner = lo.absolute();
    corner.setMax(hi.absolute());
    rec->radius = corner.length() + gContactBreakingThreshold;
    rec->middle = (lo + hi) * 0.5f;
    rec->spread = ((hi - lo) * 0.5f).length() + gContactBreakingThreshold;
    rec->matrix = t.localToWorld();
    rec->co.setCollisionShape(rec->shape.get());
    rec->co.setUserPointer(static_cast<Owner*>(rec));
    rec->co.setWorldTransform(btTransform(toBt(t.rotation()), toBt(t.transformPoint(c.center))));
    if (sensor)
        rec->co.setCollisionFlags(rec->co.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    dynamics.addCollisionObject(&rec->co, sensor ? kSensorGroup : kFixedGroup,
                                sensor ? kSensorMask : kFixedMask);
    // Fixed objects are never simulated; sleeping keeps Bullet from refreshing their bounds every step.
    rec->co.setActivationState(ISLAND_SLEEPING);
    // Bullet has just given it tight bounds; they are refitted with the margin once it moves.
    dynamics.getBroadphase()->getAabb(rec->co.getBroadphaseHandle(), rec->fatMin, rec->fatMax);
    c.m_mode = sensor ? kSensor : kFixed;
    c.m_handle = rec;
    c.m_inWorld = true;
}

void BulletBackend::syncFixed(FixedRec& rec) {
    const Transform& t = rec.collider->transform();
    const Mat4& m = t.localToWorld();
    if (m == rec.matrix) return;
    if (t.lossyScale() != rec.scale) {  // the shape itself changes: build it anew
        Collider& c = *rec.collider;
        detach(c);
        attach(c);
        return;
    }
    rec.matrix = m;
    rec.co.setWorldTransform(btTransform(toBt(t.rotation()), toBt(t.transformPoint(rec.collider->center))));
    fitBounds(rec);
}

void BulletBackend::fitBounds(FixedRec& rec) {
    btVector3 lo, hi;
    rec.shape->getAabb(rec.co.getWorldTransform(), lo, hi);
    const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= reach;
    hi += reach;
    if (lo.x() >= rec.fatMin.x() && lo.y() >= rec.fatMin.y() && lo.z() >= rec.fatMin.z() &&
        hi.x() <= rec.fatMax.x() && hi.y() <= rec.fatMax.y() && hi.z() <= rec.fatMax.z())
        return;
    const btVector3 fat(kFatMargin, kFatMargin, kFatMargin);
    rec.fatMin = lo - fat;
    rec.fatMax = hi + fat;
    broadphase.setAabb(rec.co.getBroadphaseHandle(), rec.fatMin, rec.fatMax, &dispatcher);
}

// --- bodies ---

void BulletBackend::createBody(Rigidbody& rb) {
    auto* rec = new BodyRec;
    rec->serial = ++serial;
    rec->object = &rb.object();
    rec->rb = &rb;
    rb.m_body = rec;
    bool tookOver = false;
    std::vector<Collider*> own;
    rec->object->getComponents(own);
    for (Collider* c : own) {
        if (c->m_slot < 0 || !c->enabled || c->isTrigger || c->m_mode == kFailed) continue;
        if (c->m_mode == kFixed) tookOver = true;
        detach(*c);
        c->m_mode = kInBody;
        c->m_handle = rec;
        c->m_inWorld = true;
        rec->parts.push_back(c);
    }
    rec->drifting = tookOver && !rb.useGravity;
    const Transform& t = rb.transform();
    rb.m_pose = t.position();
    rb.m_poseRotation = t.rotation();
    buildBody(*rec);
    const btVector3 lin = axisFactors(rb.constraints);
    const btVector3 ang = axisFactors(rb.constraints >> 3);
    rec->body->setLinearVelocity(toBt(rb.m_pendingVelocity) * lin);
    rec->body->setAngularVelocity(toBt(rb.m_pendingAngular) * ang);
}

void BulletBackend::buildBody(BodyRec& rec) {
    Rigidbody& rb = *rec.rb;
    const Vec3 scale = rb.transform().lossyScale();
    rec.scale = scale;
    rec.shapes.clear();
    float thin = 1e9f;
    for (auto it = rec.parts.begin(); it != rec.parts.end();) {
        std::shared_ptr<btCollisionShape> s = shapes.make(**it, scale);
        if (!s) {
            world.log().error("the collider on '" + rec.object->name() +
                              "' has no shape (a mesh without vertices?)");
            (*it)->m_mode = kFailed;
            (*it)->m_handle = nullptr;
            it = rec.parts.erase(it);
            continue;
        }
        thin = std::min(thin, bullet::ShapeCache::thinness(*s));
        rec.shapes.push_back(std::move(s));
        ++it;
    }

    btCollisionShape* shape = nullptr;
    rec.compound.reset();
    if (rec.parts.empty()) {
        if (!rec.placeholder) rec.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = rec.placeholder.get();
    } else if (rec.parts.size() == 1 && rec.parts.front()->center == Vec3(0)) {
        shape = rec.shapes.front().get();
    } else {
        rec.compound = std::make_unique<btCompoundShape>(true, int(rec.parts.size()));
        for (size_t i = 0; i < rec.parts.size(); ++i) {
            const btTransform local(btQuaternion::getIdentity(), toBt(rec.parts[i]->center * scale));
            rec.compound->addChildShape(local, rec.shapes[i].get());
        }
        shape = rec.compound.get();
    }

    rec.mass = rb.mass;
    const float mass = std::max(rb.mass, 1e-4f);
    btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a unit cube's, when there is no shape
    if (!rec.parts.empty()) shape->calculateLocalInertia(mass, inertia);

    if (!rec.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(toBt(rb.m_poseRotation), toBt(rb.m_pose));
        info.m_restitution = 0;
        info.m_friction = 0.5f;
        rec.body = std::make_unique<btRigidBody>(info);
        rec.body->setUserPointer(static_cast<Owner*>(&rec));
        rec.body->setActivationState(DISABLE_DEACTIVATION);  // few bodies; none may sleep on a moving plate
        rec.body->setFlags(rec.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    } else {
        removeFromWorld(rec);
        rec.body->setCollisionShape(shape);
        rec.body->setMassProps(mass, inertia);
        rec.body->updateInertiaTensor();
    }
    rec.thin = rec.parts.empty() ? 0.05f : thin;
    addToWorld(rec);
    rec.dirty = false;
}

void BulletBackend::addToWorld(BodyRec& rec) {
    const Rigidbody& rb = *rec.rb;
    rec.collides = rb.detectCollisions && !rec.drifting && !rec.parts.empty();
    // Continuous collision: a body that moves more than half its thinnest extent in a step is swept,
    // so a small fast ball cannot pass through a thin plate. A body that meets nothing is not swept:
    // each sweep searches the whole broadphase, and a plate's falling debris would pay it per piece.
    rec.body->setCcdMotionThreshold(rec.collides ? rec.thin * 0.5f : 0.0f);
    rec.body->setCcdSweptSphereRadius(rec.thin * 0.9f);
    if (rec.collides) {
        dynamics.addRigidBody(rec.body.get(), kBodyGroup, kBodyMask);
    } else {
        drift.add(*rec.body);
    }
    rec.inDrift = !rec.collides;
}

void BulletBackend::removeFromWorld(BodyRec& rec) {
    if (rec.inDrift) {
        drift.remove(*rec.body);
    } else {
        dynamics.removeRigidBody(rec.body.get());
    }
}

void BulletBackend::syncBody(BodyRec& rec) {
    Rigidbody& rb = *rec.rb;
    const Transform& t = rb.transform();
    if (rec.dirty || t.lossyScale() != rec.scale || rb.mass != rec.mass) buildBody(rec);
    btRigidBody& body = *rec.body;

    const Vec3 pos = t.position();
    const Quat rot = t.rotation();
    if (pos != rb.m_pose || rot != rb.m_poseRotation) {  // set by code since the last step: move it there
        const btTransform pose(toBt(rot), toBt(pos));
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        rb.m_pose = pos;
        rb.m_poseRotation = rot;
    }
    if ((rb.detectCollisions && !rec.drifting && !rec.parts.empty()) != rec.collides) {
        removeFromWorld(rec);
        addToWorld(rec);
    }

    const btVector3 lin = axisFactors(rb.constraints);
    const btVector3 ang = axisFactors(rb.constraints >> 3);
    body.setLinearFactor(lin);
    body.setAngularFactor(ang);
    body.setGravity(rb.useGravity ? toBt(gravity) : btVector3(0, 0, 0));
    body.setDamping(bulletDamping(rb.drag), bulletDamping(rb.angularDrag));
    if (rb.m_force != Vec3(0)) body.applyCentralForce(toBt(rb.m_force));
    if (rb.m_torque != Vec3(0)) body.applyTorque(toBt(rb.m_torque));
    rb.m_force = Vec3(0);
    rb.m_torque = Vec3(0);
}

void BulletBackend::destroyBody(Rigidbody& rb) {
    auto* rec = static_cast<BodyRec*>(rb.m_body);
    if (!rec) return;
    removeFromWorld(*rec);
    // Its colliders stand on their own again from the next step, if their object stays active.
    for (Collider* c : rec->parts) {
        c->m_mode = kNone;
        c->m_handle = nullptr;
        c->m_inWorld = false;
    }
    delete rec;
    rb.m_body = nullptr;
}

void BulletBackend::pose(const Rigidbody& b, Vec3& position, Quat& rotation) const {
    const btTransform& pose = static_cast<const BodyRec*>(b.m_body)->body->getWorldTransform();
    position = toVec(pose.getOrigin());
    rotation = toQuat(pose.getRotation());
}

// --- contacts ---

void BulletBackend::collectContacts(std::vector<BeganContact>& began) {
    nextTouching.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const auto* a = static_cast<const Owner*>(m->getBody0()->getUserPointer());
        const auto* b = static_cast<const Owner*>(m->getBody1()->getUserPointer());
        if (!a || !b || a->object == b->object) continue;
        const uint64_t key = a->serial < b->serial ? (uint64_t(a->serial) << 32) | b->serial
                                                   : (uint64_t(b->serial) << 32) | a->serial;
        const bool was = std::binary_search(touching.begin(), touching.end(), key);
        int closest = -1;
        float closestDistance = kTouchDistance;
        for (int j = 0; j < points; ++j) {
            const float d = m->getContactPoint(j).getDistance();
            if (d <= closestDistance) {
                closestDistance = d;
                closest = j;
            }
        }
        if (!was && closest < 0) continue;
        nextTouching.push_back(key);
        if (was) continue;
        if (std::any_of(began.begin(), began.end(), [&](const BeganContact& e) { return e.key == key; }))
            continue;
        const btManifoldPoint& p = m->getContactPoint(closest);
        BeganContact e;
        e.key = key;
        e.a = Ref<SceneObject>(a->object);
        e.b = Ref<SceneObject>(b->object);
        e.tagA = a->object->tag();
        e.tagB = b->object->tag();
        e.parentA = Ref<SceneObject>(a->object->parent());
        e.parentB = Ref<SceneObject>(b->object->parent());
        e.colliderA = a->part(p.m_index0);
        e.colliderB = b->part(p.m_index1);
        e.pointOnA = toVec(p.getPositionWorldOnA());
        e.pointOnB = toVec(p.getPositionWorldOnB());
        e.normalOnB = toVec(p.m_normalWorldOnB);
        e.overlap = a->sensor || b->sensor;
        began.push_back(std::move(e));
    }
    std::sort(nextTouching.begin(), nextTouching.end());
    nextTouching.erase(std::unique(nextTouching.begin(), nextTouching.end()), nextTouching.end());
    touching.swap(nextTouching);
}

// --- velocities ---

btRigidBody& bodyOf(const Rigidbody& rb) {
    return *static_cast<BodyRec*>(rb.m_body)->body;
}

Vec3 BulletBackend::velocity(const Rigidbody& b) const {
    return toVec(bodyOf(b).getLinearVelocity());
}

void BulletBackend::setVelocity(Rigidbody& b, const Vec3& v) {
    bodyOf(b).setLinearVelocity(toBt(v) * axisFactors(b.constraints));
}

Vec3 BulletBackend::angularVelocity(const Rigidbody& b) const {
    return toVec(bodyOf(b).getAngularVelocity());
}

void BulletBackend::setAngularVelocity(Rigidbody& b, const Vec3& w) {
    bodyOf(b).setAngularVelocity(toBt(w) * axisFactors(b.constraints >> 3));
}

}  // namespace

std::unique_ptr<PhysicsBackend> makeBulletBackend(World& world) {
    return std::make_unique<BulletBackend>(world);
}
