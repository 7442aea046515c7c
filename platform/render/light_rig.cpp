/*
 * Reduces the scene's lights to those a frame can draw and derives the exposure from them.
 * fromLight() prepares a light; choose() then refills the lists that the getters and pointMask()
 * read, so it must run first each frame. Mask bits are indices into points() and go stale at the
 * next choose().
 */
#include "platform/render/light_rig.h"

#include <algorithm>
#include <cmath>

#include "platform/render/frustum.h"

namespace {
float luminance(const Vec3& c) {
    return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
}
}  // namespace

SceneLight LightRig::fromLight(bool directional, const Vec3& vector, const Color& c, float intensity,
                               float range) {
    SceneLight l;
    l.directional = directional;
    // A point light's vector is a position and stays as given; a zero direction is kept, since
    // normalising it would divide by zero.
    l.vector = directional && glm::length(vector) > 0 ? glm::normalize(vector) : vector;
    l.radiance = Vec3(c.r, c.g, c.b) * std::max(intensity, 0.0f);
    l.range = std::max(range, 1e-3f);
    return l;
}

void LightRig::choose(const std::vector<SceneLight>& lights, const Vec3& ambient, const Frustum& view) {
    m_directional.clear();
    m_points.clear();
    for (const SceneLight& l : lights) {
        // Black lights are dropped so they cannot take a slot.
        if (luminance(l.radiance) <= 0) continue;
        if (l.directional)
            m_directional.push_back(l);
        else if (view.touches(l.vector, l.range))
            m_points.push_back(l);
    }
    const auto stronger = [](const SceneLight& a, const SceneLight& b) {
        return luminance(a.radiance) > luminance(b.radiance);
    };
    // Stable, so equally strong lights keep their scene order when the list is cut.
    std::stable_sort(m_directional.begin(), m_directional.end(), stronger);
    std::stable_sort(m_points.begin(), m_points.end(), stronger);
    if (m_directional.size() > size_t(kDirectional)) m_directional.resize(kDirectional);
    if (m_points.size() > size_t(kPoints)) m_points.resize(kPoints);
    // Point lights do not count towards the exposure.
    float level = luminance(ambient);
    for (const SceneLight& l : m_directional) level += luminance(l.radiance);
    m_exposure = exposureFor(level);
}

float LightRig::exposureFor(float level) {
    // Brighter than designed: the exposure comes down, but by less than the light went up, so a
    // flash still reads as a flash. Darker: it opens a little, never enough to undo a dark phase.
    if (level <= 0) return 1.4f;
    // At level 2.1, twice the designed one, this gives 0.5^0.8, about 0.57, so the picture is
    // still about 1.15 times as bright.
    return std::clamp(std::pow(kDesignedLevel / level, 0.8f), 0.2f, 1.4f);
}

int LightRig::pointMask(const Vec3& centre, float radius) const {
    int mask = 0;
    for (size_t i = 0; i < m_points.size(); ++i) {
        const float reach = m_points[i].range + radius;
        const Vec3 d = m_points[i].vector - centre;
        if (glm::dot(d, d) <= reach * reach) mask |= 1 << i;
    }
    return mask;
}
