// platform/physics/bullet/drift_world.h
// Bullet's world for the bodies that meet nothing, such as a broken plate's flying pieces. They are
// stepped by Bullet as they would be in the main world, with its solver and dispatch settings, but
// they hold no bounds and no place in any broadphase: a shower of debris then costs the main world's
// pair search nothing, and costs its own step only the integration of each piece.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

class DriftWorld {
public:
    explicit DriftWorld(btCollisionConfiguration& config);
    ~DriftWorld();
    DriftWorld(const DriftWorld&) = delete;
    DriftWorld& operator=(const DriftWorld&) = delete;

    // Takes the main world's gravity and its solver's and dispatcher's settings.
    void follow(btDiscreteDynamicsWorld& main);
    void setGravity(const btVector3& g);
    void add(btRigidBody& body);
    void remove(btRigidBody& body);
    // One step of this length, as the main world takes it; nothing while no body drifts.
    void step(float seconds);

private:
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    btCollisionDispatcher m_dispatcher;
    btSequentialImpulseConstraintSolver m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
};
