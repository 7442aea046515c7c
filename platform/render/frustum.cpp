#include "platform/render/frustum.h"

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix: each plane is the last row plus or minus one of the others.
    const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    m_planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : m_planes) p /= glm::length(Vec3(p));
}

bool Frustum::touches(const Vec3& c, float radius) const {
    for (const Vec4& p : m_planes)
        if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
    return true;
}
