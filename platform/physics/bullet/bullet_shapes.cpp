#include "platform/physics/bullet/bullet_shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/render/mesh.h"

namespace bullet {
namespace {

constexpr float kMinExtent = 1e-3f;   // shapes never collapse to nothing along an axis
constexpr float kHullMargin = 0.01f;  // Bullet inflates hulls by their margin: keep it thin

std::shared_ptr<btCollisionShape> makeHull(const std::vector<Vec3>& points, const Vec3& scale) {
    if (points.empty()) return nullptr;
    auto hull = std::make_shared<btConvexHullShape>();
    for (const Vec3& p : points) hull->addPoint(toBt(p * scale), false);
    hull->optimizeConvexHull();  // meshes repeat vertices per face; keep the hull's corners only
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
}

}  // namespace

std::shared_ptr<btCollisionShape> ShapeCache::make(const Collider& c, const Vec3& worldScale) {
    const Vec3 scale = glm::abs(worldScale);
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        const Vec3 half = glm::max(glm::abs(box->size * scale) * 0.5f, Vec3(kMinExtent));
        auto shape = std::make_shared<btBoxShape>(toBt(half));
        // The box keeps its extents whatever the margin; a margin above a third of the thinnest half
        // extent would round its edges away.
        shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) / 3.0f));
        return shape;
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        const float s = std::max({scale.x, scale.y, scale.z});
        return std::make_shared<btSphereShape>(std::max(std::abs(sphere->radius) * s, kMinExtent));
    }
    if (const auto* meshCollider = dynamic_cast<const MeshCollider*>(&c)) {
        const std::shared_ptr<Mesh>& mesh = meshCollider->mesh;
        if (!mesh) return makeHull(meshCollider->points, scale);
        const HullKey key{mesh.get(), mesh->m_gpuVersion, scale.x, scale.y, scale.z};
        auto it = m_hulls.find(key);
        if (it != m_hulls.end() && it->second.mesh.lock() == mesh) return it->second.shape;
        auto shape = makeHull(mesh->positions, scale);
        if (shape) m_hulls[key] = Hull{mesh, shape};
        return shape;
    }
    return nullptr;
}

float ShapeCache::thinness(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = (hi - lo) * 0.5f;
    return std::max(kMinExtent, std::min({extent.x(), extent.y(), extent.z()}));
}

}  // namespace bullet
