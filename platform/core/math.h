// platform/core/math.h
// The vector, quaternion and colour types every layer of the game speaks. Space is y-up, left-handed,
// +z forward; angles at the API are degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// An RGBA colour with components in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace math {
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

// Rotation of Euler angles in degrees, applied z first, then x, then y.
[[nodiscard]] Quat euler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation (the inverse of euler()).
[[nodiscard]] Vec3 eulerAngles(const Quat& q);
// A rotation whose +z looks along forward with +y as close to up as possible.
[[nodiscard]] Quat lookRotation(const Vec3& forward, const Vec3& up);
// An angle wrapped into [0, 360).
[[nodiscard]] float wrapDegrees(float degrees);
}  // namespace math
