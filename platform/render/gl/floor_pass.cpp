/*
 * Draws one textured quad over the window with its own program, texture and vertex array. A
 * successful init must come before draw, and the destructor needs the GL context current to delete
 * what init made.
 */
#include "platform/render/gl/floor_pass.h"

#include <vector>

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/picture_texture.h"
#include "platform/render/gl/shaders.h"

FloorPass::~FloorPass() {
    if (m_program) glDeleteProgram(m_program);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_texture) glDeleteTextures(1, &m_texture);
}

bool FloorPass::init(int width, int height, std::string& error) {
    m_program = gl_program::link(shaders::kQuadVertex, shaders::kUpscaleFragment, error);
    if (!m_program) return false;
    // No attributes are set on it, but a core profile context needs a vertex array bound to draw.
    glGenVertexArrays(1, &m_vao);
    // A pattern rather than one colour, so that nothing can skip the sampling.
    std::vector<unsigned char> texels(size_t(width) * size_t(height) * 4);
    // Every seventh texel is white, alpha is 255 throughout, and other bytes are i % 97: byte 5,
    // in texel 1, is 5.
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = (i / 4 % 7 == 0 || i % 4 == 3) ? 255 : (i % 97);
    m_texture = picture_texture::make(width, height, texels.data());
    glUseProgram(m_program);
    glUniform1i(glGetUniformLocation(m_program, "uPicture"), 0);
    glUseProgram(0);
    return true;
}

void FloorPass::draw(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    // Both stay off after the call.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glClearColor(0.1f, 0.1f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(m_program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}
