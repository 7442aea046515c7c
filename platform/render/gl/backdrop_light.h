// platform/render/gl/backdrop_light.h
// The colour a lit wall across the camera's view would be drawn with, worked out on the CPU with
// the scene shader's own light, exposure, fog and tone curve. A camera whose backdrop is such a wall
// clears the view with it instead of drawing it: the same picture, without shading every pixel
// behind the tower a second time.
#pragma once

#include "platform/core/math.h"

class LightRig;
class RenderSettings;

namespace backdrop_light {
// The wall's colour as the shader lights a vertex of it at `corner` (world) with the face normal
// `normal`. `base` is the material colour, `emission` its glow; `pointMask` the point lights that
// reach the wall; an unlit wall keeps its colour before exposure and fog.
[[nodiscard]] Vec3 at(const Vec3& corner, const Vec3& normal, const Vec3& eye, const Vec3& base,
                      const Vec3& emission, bool unlit, int pointMask, const LightRig& rig,
                      const RenderSettings& rs);
}  // namespace backdrop_light
