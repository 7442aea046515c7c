// platform/render/gl/shaders.h
// The GLSL sources of the 3D pass. The scene is lit, exposed, fogged and tone mapped per vertex (its
// meshes are low-poly, and a software rasteriser spends most of a frame on pixels); a fragment
// shader adds only the ball's contact shadow, and only in the draws it can fall on. Also the sky
// behind the scene and the scaled copy of the picture onto the window.
#pragma once

namespace shaders {
inline constexpr int kMaxPointLights = 4;        // point lights reaching one draw
inline constexpr int kMaxDirectionalLights = 2;  // the key light and the one it cross-fades with

extern const char* const kSceneVertex;
extern const char* const kShadowedFragment;
extern const char* const kPlainFragment;
extern const char* const kFullScreenVertex;
extern const char* const kQuadVertex;
extern const char* const kBackgroundFragment;
extern const char* const kUpscaleFragment;
}  // namespace shaders
