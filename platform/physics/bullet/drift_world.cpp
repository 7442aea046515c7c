/*
 * Steps a second Bullet world in which collision detection finds nothing to do. Bodies enter
 * through add and get a proxy from a broadphase that yields no pairs, so a step finds no contacts
 * and only moves them. Gravity and settings are copies taken by follow; later changes in the main
 * world need another call.
 */
#include "platform/physics/bullet/drift_world.h"

namespace {

// A broadphase that finds no pairs: every body in it meets nothing by definition, so it keeps
// neither bounds nor a tree, and a moving body costs it nothing.
class NoPairs final : public btBroadphaseInterface {
public:
    btBroadphaseProxy* createProxy(const btVector3& lo, const btVector3& hi, int, void* user, int group,
                                   int mask, btDispatcher*) override {
        return new btBroadphaseProxy(lo, hi, user, group, mask);
    }
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher*) override { delete proxy; }
    void setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi, btDispatcher*) override {
        proxy->m_aabbMin = lo;
        proxy->m_aabbMax = hi;
    }
    void getAabb(btBroadphaseProxy* proxy, btVector3& lo, btVector3& hi) const override {
        lo = proxy->m_aabbMin;
        hi = proxy->m_aabbMax;
    }
    void rayTest(const btVector3&, const btVector3&, btBroadphaseRayCallback&, const btVector3&,
                 const btVector3&) override {}
    void aabbTest(const btVector3&, const btVector3&, btBroadphaseAabbCallback&) override {}
    void calculateOverlappingPairs(btDispatcher*) override {}
    btOverlappingPairCache* getOverlappingPairCache() override { return &m_pairs; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &m_pairs; }
    void getBroadphaseAabb(btVector3& lo, btVector3& hi) const override {
        lo = btVector3(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
        hi = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    }
    void printStats() override {}

private:
    // The dispatcher walks this cache on every step, so one must exist even though it holds no
    // pairs.
    btNullPairCache m_pairs;
};

// The bounds of a piece that meets nothing are never read: the step leaves them as they are.
class DriftDynamics final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {}
};

}  // namespace

DriftWorld::DriftWorld(btCollisionConfiguration& config)
    : m_broadphase(std::make_unique<NoPairs>()), m_dispatcher(&config) {
    // The world keeps raw pointers to these members and to config, which must outlive it. Being
    // declared last, it is destroyed first, while the broadphase can still take back the proxies
    // of bodies left inside.
    m_world = std::make_unique<DriftDynamics>(&m_dispatcher, m_broadphase.get(), &m_solver, &config);
}

DriftWorld::~DriftWorld() = default;

void DriftWorld::follow(btDiscreteDynamicsWorld& main) {
    m_world->setGravity(main.getGravity());
    m_world->setForceUpdateAllAabbs(main.getForceUpdateAllAabbs());
    m_world->getDispatchInfo() = main.getDispatchInfo();
    m_world->getSolverInfo() = main.getSolverInfo();
}

void DriftWorld::setGravity(const btVector3& g) {
    m_world->setGravity(g);
}

void DriftWorld::add(btRigidBody& body) {
    // Group 0 and mask 0 fail every filter test, since anything ANDed with 0 is 0.
    m_world->addRigidBody(&body, 0, 0);
}

void DriftWorld::remove(btRigidBody& body) {
    m_world->removeRigidBody(&body);
}

void DriftWorld::step(float seconds) {
    if (m_world->getNumCollisionObjects() == 0) return;
    // Zero substeps makes Bullet take the whole time as one step: 0.02 advances 0.02, where the
    // default 1/60 clock would carry a remainder over.
    m_world->stepSimulation(seconds, 0, seconds);
}
