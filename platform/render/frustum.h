// platform/render/frustum.h
// The six planes of a camera's view, for keeping what lies outside it off the draw list.
#pragma once

#include <array>

#include "platform/core/math.h"

class Frustum {
public:
    // The planes of a view-projection matrix with a -w..w clip depth (OpenGL's).
    explicit Frustum(const Mat4& viewProjection);
    // True when a sphere reaches into the view (or straddles one of its planes).
    [[nodiscard]] bool touches(const Vec3& centre, float radius) const;

private:
    std::array<Vec4, 6> m_planes;  // xyz inward normal (unit), w offset: inside when dot >= -w
};
