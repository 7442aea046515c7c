/*
 * Keeps an offscreen framebuffer that a frame is drawn into at its own size and sample count, then
 * brings it to the window. A frame calls bind, draws, then calls present. bind rebuilds the
 * buffers through release and attach when the size or sample count differs. present resolves a
 * multisampled picture first where needed, then scales it with a shader, or with a blit when that
 * shader did not link. The upscale program does not depend on the size, so it outlives rebuilds.
 */
#include "platform/render/gl/render_target.h"

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/picture_texture.h"
#include "platform/render/gl/shaders.h"

// The GL context must still be current here, as these calls delete GL objects.
RenderTarget::~RenderTarget() {
    release();
    if (m_upscale) glDeleteProgram(m_upscale);
    if (m_upscaleVao) glDeleteVertexArrays(1, &m_upscaleVao);
}

// Works on a half-built target too, since names still 0 are skipped. m_samples must still be the
// count m_colour was made with: it tells whether that name is a renderbuffer or a texture.
void RenderTarget::release() {
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_resolveFbo) glDeleteFramebuffers(1, &m_resolveFbo);
    if (m_colour && m_samples > 1) glDeleteRenderbuffers(1, &m_colour);
    if (m_colour && m_samples <= 1) glDeleteTextures(1, &m_colour);
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
    if (m_resolved) glDeleteTextures(1, &m_resolved);
    m_fbo = m_resolveFbo = m_colour = m_depth = m_resolved = 0;
    m_width = m_height = m_samples = 0;
    // 0 is neither GL_NEAREST nor GL_LINEAR, so the next stretch sets the filter on the new
    // texture.
    m_filter = 0;
}

namespace {
unsigned renderbuffer(GLenum format, int width, int height, int samples) {
    unsigned rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return rb;
}
}  // namespace

// Builds the buffers and leaves m_fbo bound on success. On failure it returns with what it made so
// far, which bind then releases.
bool RenderTarget::attach(int width, int height, int samples) {
    // Set before anything is created, so that release deletes m_colour as the right kind even
    // after a failure below.
    m_samples = samples;
    m_depth = renderbuffer(GL_DEPTH_COMPONENT24, width, height, samples);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    if (samples > 1) {
        m_colour = renderbuffer(GL_RGBA8, width, height, samples);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    } else {
        m_colour = picture_texture::make(width, height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    if (samples <= 1) return true;
    // A multisampled buffer cannot be scaled while it is resolved: resolve first, then scale.
    m_resolved = picture_texture::make(width, height);
    glGenFramebuffers(1, &m_resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_resolved, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Drawing goes to the multisampled buffer; the resolve one is only filled in present.
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    return complete;
}

bool RenderTarget::bind(int width, int height, int samples, std::string& error) {
    // 0 stands for no multisampling, so a request for 1 matches a target stored with 0 and does
    // not rebuild it.
    samples = samples > 1 ? samples : 0;
    if (m_fbo && width == m_width && height == m_height && samples == m_samples) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        return true;
    }
    release();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a limit of 8, a request for 16 becomes 8; with a limit of 1 or less it becomes 0.
    if (samples > maxSamples) samples = maxSamples > 1 ? maxSamples : 0;
    if (!attach(width, height, samples)) {
        release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        error = "the driver refused a " + std::to_string(width) + " x " + std::to_string(height) +
                " render target with " + std::to_string(samples) + " samples";
        return false;
    }
    // Stored only once the target is complete; after a failure m_fbo is 0, so the next bind tries
    // again.
    m_width = width;
    m_height = height;
    return true;
}

void RenderTarget::present(int windowWidth, int windowHeight) {
    const bool same = m_width == windowWidth && m_height == windowHeight;
    if (m_samples > 1 && same) {  // resolved straight into the window
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // Both name the same image: source for the blit, picture for the shader. Without multisampling
    // that is the colour texture itself.
    unsigned source = m_fbo, picture = m_colour;
    if (m_samples > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFbo);
        glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = m_resolveFbo;
        picture = m_resolved;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Linking is tried once; after a failure the flag sends every later call to the blit below.
    if (!m_upscale && !m_upscaleFailed) {
        std::string ignored;  // without the program the picture is blitted, as well but slower
        m_upscale = gl_program::link(shaders::kQuadVertex, shaders::kUpscaleFragment, ignored);
        m_upscaleFailed = m_upscale == 0;
        if (m_upscale) {
            // A core profile draws nothing without a vertex array bound, even one with no
            // attributes set up.
            glGenVertexArrays(1, &m_upscaleVao);
            glUseProgram(m_upscale);
            glUniform1i(glGetUniformLocation(m_upscale, "uPicture"), 0);  // the picture is bound to unit 0
            glUseProgram(0);
        }
    }
    if (m_upscale) {
        stretch(picture, windowWidth, windowHeight, same);
        return;
    }
    // The source has a single sample by now, so the blit may scale it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the picture over the whole window; every pixel is written, so nothing needs clearing.
void RenderTarget::stretch(unsigned picture, int windowWidth, int windowHeight, bool sameSize) {
    // The viewport and the disabled tests stay as set here, so whatever draws next must set its
    // own.
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(m_upscale);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    // Pixel for pixel, the nearest texel is the exact one, and a software rasteriser then copies
    // whole tiles.
    const GLint filter = sameSize ? GL_NEAREST : GL_LINEAR;
    // The filter belongs to the texture, so it lasts from frame to frame.
    if (filter != m_filter) {  // set again only when the window's size changes against the picture's
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        m_filter = filter;
    }
    glBindVertexArray(m_upscaleVao);
    // Two triangles, with no vertex buffer bound here.
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

namespace {
// Asks the driver what it really allocated, and leaves rb bound.
int renderbufferParameter(unsigned rb, GLenum what) {
    GLint v = 0;
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, what, &v);
    return v;
}

// A texture's width, or its height, as the driver reports it.
int textureExtent(unsigned texture, bool width, int stored) {
#ifdef __EMSCRIPTEN__
    (void)texture;
    (void)width;
    return stored;  // WebGL 2 cannot read a texture's size back
#else
    (void)stored;
    GLint v = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, width ? GL_TEXTURE_WIDTH : GL_TEXTURE_HEIGHT, &v);
    glBindTexture(GL_TEXTURE_2D, 0);
    return v;
#endif
}
}  // namespace

// 0 when there is no target. The query follows the kind of m_colour, as in release.
int RenderTarget::readWidth() const {
    if (!m_colour) return 0;
    return m_samples > 1 ? renderbufferParameter(m_colour, GL_RENDERBUFFER_WIDTH)
                         : textureExtent(m_colour, true, m_width);
}
int RenderTarget::readHeight() const {
    if (!m_colour) return 0;
    return m_samples > 1 ? renderbufferParameter(m_colour, GL_RENDERBUFFER_HEIGHT)
                         : textureExtent(m_colour, false, m_height);
}
int RenderTarget::readSamples() const {
    // 0 for a target without multisampling, the same value bind stores for it.
    return !m_colour || m_samples <= 1 ? 0 : renderbufferParameter(m_colour, GL_RENDERBUFFER_SAMPLES);
}
