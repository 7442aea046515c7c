/*
 * Computes one shaded colour on the CPU from a point, its normal and the eye. Ambient, sun and
 * selected point light are summed first, then emission, exposure, fog and the tone curve follow in
 * that order. The order matters: fog is mixed in after exposure, so its colour is not scaled by
 * it.
 */
#include "platform/render/gl/backdrop_light.h"

#include <algorithm>
#include <cmath>

#include "platform/render/light_rig.h"
#include "platform/render/render_settings.h"

// Each step below is the scene vertex shader's, in its order: a change there is a change here.
namespace {
Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

Vec3 toneMap(const Vec3& c) {
    // Channels up to 0.8 pass unchanged and the excess is squeezed below 1: 1.0 gives 0.8 + 0.2 *
    // 0.2 / 0.4 = 0.9.
    const Vec3 over = glm::max(c - 0.8f, Vec3(0));
    return glm::min(c, Vec3(0.8f)) + 0.2f * over / (over + 0.2f);
}

Vec3 lightAt(const Vec3& world, const Vec3& n, const Vec3& v, const Vec3& base, int pointMask,
             const LightRig& rig, const Vec3& ambient) {
    Vec3 light = ambient * glm::mix(0.65f, 1.1f, n.y * 0.5f + 0.5f);
    Vec3 highlight(0);
    const float facing = glm::dot(n, v);
    for (const SceneLight& sun : rig.directional()) {
        const float toSun = -glm::dot(n, sun.vector);
        // Wraps light past the edge: a face at right angles to the sun still gets 0.2 / 1.2, about
        // 0.17.
        light += sun.radiance * std::max((toSun + 0.2f) / 1.2f, 0.0f);
        // Cosine to the half vector without building it: for unit vectors, v - sun.vector has
        // squared length 2 - 2 * dot. The floor avoids a division by zero when the two coincide.
        const float cosHalf =
            (facing + toSun) / std::sqrt(std::max(2.0f - 2.0f * glm::dot(v, sun.vector), 1e-8f));
        const float s = std::pow(std::max(cosHalf, 0.0f), 32.0f);
        highlight += sun.radiance * s * 0.2f;
    }
    for (size_t i = 0; i < rig.points().size(); ++i) {
        if ((pointMask & (1 << i)) == 0) continue;
        const SceneLight& p = rig.points()[i];
        const Vec3 d = p.vector - world;
        const float dist = glm::length(d);
        float fall = std::clamp(1.0f - dist / p.range, 0.0f, 1.0f);
        fall *= fall;
        light += p.radiance * std::max(glm::dot(n, d / std::max(dist, 1e-4f)), 0.0f) * fall;
    }
    const float rim = 1.0f - std::max(facing, 0.0f);
    return base * light + highlight + ambient * (rim * rim * rim * 0.35f);
}
}  // namespace

namespace backdrop_light {
Vec3 at(const Vec3& corner, const Vec3& normal, const Vec3& eye, const Vec3& base, const Vec3& emission,
        bool unlit, int pointMask, const LightRig& rig, const RenderSettings& rs) {
    const Vec3 v = glm::normalize(eye - corner);
    const Vec3 n = glm::dot(normal, v) < 0 ? -normal : normal;  // the side seen is the lit one
    const Vec3 ambient = rgb(rs.ambientLight);
    const Vec3 surface = unlit ? base : lightAt(corner, n, v, base, pointMask, rig, ambient);
    Vec3 lit = (surface + emission) * rig.exposure();
    if (rs.fog) {
        const float f = std::clamp((glm::length(eye - corner) - rs.fogStartDistance) /
                                       std::max(rs.fogEndDistance - rs.fogStartDistance, 1e-3f),
                                   0.0f, 1.0f);
        // Eases the fog in and out: f = 0.25 mixes in only about 0.16.
        lit = glm::mix(lit, rgb(rs.fogColor), f * f * (3.0f - 2.0f * f));
    }
    return toneMap(glm::max(lit, Vec3(0)));
}
}  // namespace backdrop_light
