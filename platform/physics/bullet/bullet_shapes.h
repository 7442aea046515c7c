// platform/physics/bullet/bullet_shapes.h
// Bullet shapes of our colliders at a given world scale, and the conversions between our maths
// types and Bullet's. Convex hulls of meshes are built once per mesh and scale and then shared, so
// that the many plates cloned from one template cost one hull.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <tuple>

#include "platform/core/math.h"

class Collider;
class Mesh;

namespace bullet {

inline btVector3 toBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vec3 toVec(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

class ShapeCache {
public:
    // The shape of a collider at this world scale, or null when it has nothing to collide with
    // (a mesh collider without vertices).
    [[nodiscard]] std::shared_ptr<btCollisionShape> make(const Collider& c, const Vec3& scale);

    // Half the thinnest extent of a shape, for the continuous-collision settings of a body.
    [[nodiscard]] static float thinness(const btCollisionShape& shape);

private:
    using HullKey = std::tuple<const Mesh*, uint32_t, float, float, float>;
    struct Hull {
        std::weak_ptr<Mesh> mesh;  // tells a mesh freed and another allocated at its address apart
        std::shared_ptr<btCollisionShape> shape;
    };
    std::map<HullKey, Hull> m_hulls;
};

}  // namespace bullet
