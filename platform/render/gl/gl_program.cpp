/*
 * Turns a vertex and a fragment source into one linked program, swapping each source's version
 * line for the build's before it is compiled. Both shaders pass through the same compile step,
 * then are linked; a failure at any stage frees what was made so far, leaves the reason in the
 * caller's string and returns 0. A current GL context is needed.
 */
#include "platform/render/gl/gl_program.h"

#include <string_view>

#include "platform/render/gl/gl_api.h"

namespace {
// Shaders are written in the desktop dialect; their first line gives way to the build's own.
std::string inBuildDialect(const char* src) {
    // GLSL wants #version ahead of any other code, so the desktop line is cut off and not merely
    // preceded.
    constexpr std::string_view kDesktop = "#version 330 core\n";
    std::string_view text(src);
    if (text.substr(0, kDesktop.size()) == kDesktop) text.remove_prefix(kDesktop.size());
    return gl_api::kGlslHeader + std::string(text);
}

unsigned compile(GLenum kind, const char* src, std::string& error) {
    const unsigned s = glCreateShader(kind);
    const std::string text = inBuildDialect(src);
    const char* source = text.c_str();
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

namespace gl_program {
unsigned link(const char* vertex, const char* fragment, std::string& error) {
    const unsigned vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const unsigned fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked here; it goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader program did not link";
        glDeleteProgram(program);
        return 0;
    }
    return program;
}
}  // namespace gl_program
