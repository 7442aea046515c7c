// platform/render/gl/gl_program.h
// Builds a GLSL program from a vertex and a fragment source written in the desktop dialect, in the
// build's own dialect (see gl_api.h).
#pragma once

#include <string>

namespace gl_program {
// The linked program; 0 with the compiler's or linker's reason when either shader fails.
[[nodiscard]] unsigned link(const char* vertex, const char* fragment, std::string& error);
}  // namespace gl_program
