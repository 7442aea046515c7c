// platform/render/light_rig.h
// The lights one frame of the 3D pass uses, chosen from every enabled light in the scene: the two
// strongest directional lights (so a cross-fade from one to the other is seen as a fade) and the
// point lights whose reach touches the view. It also sets the frame's exposure, so that a key light
// several times its normal strength still shows the scene's shapes and edges instead of white.
#pragma once

#include <vector>

#include "platform/core/math.h"

class Frustum;

struct SceneLight {
    bool directional = true;
    Vec3 vector{0, -1, 0};  // direction the light travels, or position
    Vec3 radiance{0};       // colour times intensity; never negative
    float range = 10;       // point lights: distance of full fall-off
};

class LightRig {
public:
    static constexpr int kDirectional = 2;  // directional lights drawn
    static constexpr int kPoints = 4;       // point lights drawn

    // The light level the scene was designed at (a key light of 1.35 in a warm colour over the
    // cool ambient): at or below it the exposure is 1.
    static constexpr float kDesignedLevel = 1.05f;

    // Turns a light's settings into what the shader uses; a negative intensity is a light off.
    static SceneLight fromLight(bool directional, const Vec3& vector, const Color& colour, float intensity,
                                float range);

    // Chooses this frame's lights from all that are on.
    void choose(const std::vector<SceneLight>& lights, const Vec3& ambient, const Frustum& view);

    [[nodiscard]] const std::vector<SceneLight>& directional() const { return m_directional; }
    [[nodiscard]] const std::vector<SceneLight>& points() const { return m_points; }
    // The multiplier applied to lit colours before the tone curve.
    [[nodiscard]] float exposure() const { return m_exposure; }
    // Bit i set when point light i reaches a sphere (a draw's bounds).
    [[nodiscard]] int pointMask(const Vec3& centre, float radius) const;

    // The exposure for a scene whose directional and ambient light add up to a level (luminance).
    [[nodiscard]] static float exposureFor(float level);

private:
    std::vector<SceneLight> m_directional;
    std::vector<SceneLight> m_points;
    float m_exposure = 1;
};
