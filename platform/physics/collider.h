// platform/physics/collider.h
// Colliders: box, sphere and convex mesh. A collider is in the physics world only while its object
// is active in the hierarchy and its enabled flag is set. Without a Rigidbody on its object it is
// kinematic and follows its transform every step; a trigger reports overlaps and pushes nothing.
// The object's world scale applies to the shape. A collider joins the body on its own object only;
// bodies on parents are not looked up.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class Mesh;

class Collider : public Component {
public:
    bool enabled = true;     // in the physics world while set (and the object is active); read every step
    bool isTrigger = false;  // reports overlaps instead of contacts; read every step
    Vec3 center{0, 0, 0};    // offset in the object's local space

    Collider() = default;
    Collider(const Collider& o);  // copies the fields; a copy starts outside the physics world

    void setEnabled(bool on);
    void onEnable() override;
    void onDisable() override;

    // Physics backend bookkeeping.
    void* m_handle = nullptr;  // the backend's collision object while in the physics world
    bool m_inWorld = false;
    int32_t m_slot = -1;  // index in the physics world's list of active colliders, -1 when not on it
    uint8_t m_mode = 0;   // how the backend holds it (fixed, trigger, part of a body...)
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};  // full extents in local units
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // local units
};

// A convex hull of a mesh's vertices (or of the points given directly).
class MeshCollider : public Collider {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<Vec3> points;  // used when no mesh is set

    MeshCollider() = default;
    MeshCollider(const MeshCollider& o);  // a plate's copies share the mesh and have no points to copy
};
