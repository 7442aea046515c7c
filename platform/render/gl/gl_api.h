// platform/render/gl/gl_api.h
// The OpenGL entry points and shading-language dialect of the build: OpenGL 3.3 core through
// libepoxy on the desktop, OpenGL ES 3.0 (WebGL 2) in the browser. Shaders are written once in the
// common subset and start with kGlslHeader.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace gl_api {
#ifdef __EMSCRIPTEN__
// The first lines of every shader: the dialect, and the float precision ES asks for.
inline constexpr const char* kGlslHeader = "#version 300 es\nprecision highp float;\n";
// The dialect line Dear ImGui's OpenGL backend is given.
inline constexpr const char* kGlslVersion = "#version 300 es";
#else
inline constexpr const char* kGlslHeader = "#version 330 core\n";
inline constexpr const char* kGlslVersion = "#version 330";
#endif
}  // namespace gl_api
