// platform/render/gl/shaders.h
// The GLSL sources of the 3D pass. The scene is lit per vertex (its meshes are low-poly, and a
// software rasteriser spends most of a frame in the fragment shader), in linear high-range values;
// the fragment shader adds the ball's contact shadow and fog, then maps the range to the screen with
// the frame's exposure.
#pragma once

namespace shaders {
inline constexpr int kMaxPointLights = 4;        // point lights reaching one draw
inline constexpr int kMaxDirectionalLights = 2;  // the key light and the one it cross-fades with

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kBackgroundVertex;
extern const char* const kBackgroundFragment;
}  // namespace shaders
