/*
 * Creates one RGBA texture with level 0 only, its byte order chosen at compile time, and hands its
 * name to the caller to delete.
 */
#include "platform/render/gl/picture_texture.h"

#include "platform/render/gl/gl_api.h"

namespace picture_texture {
unsigned make(int width, int height, const void* texels) {
    unsigned t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
#ifdef __EMSCRIPTEN__
    // WebGL 2 has no blue-first upload format, so here texels are read red first.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
#else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels);
#endif
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}
}  // namespace picture_texture
