#include "platform/render/gl/render_target.h"

#include "platform/render/gl/gl_api.h"

RenderTarget::~RenderTarget() {
    release();
}

void RenderTarget::release() {
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_resolveFbo) glDeleteFramebuffers(1, &m_resolveFbo);
    if (m_colour) glDeleteRenderbuffers(1, &m_colour);
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
    if (m_resolved) glDeleteRenderbuffers(1, &m_resolved);
    m_fbo = m_resolveFbo = m_colour = m_depth = m_resolved = 0;
    m_width = m_height = m_samples = 0;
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

bool RenderTarget::bind(int width, int height, int samples, int windowWidth, int windowHeight,
                        std::string& error) {
    samples = samples > 1 ? samples : 0;
    m_direct = samples == 0 && width == windowWidth && height == windowHeight;
    if (m_direct) {
        m_directWidth = width;
        m_directHeight = height;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return true;
    }
    if (m_fbo && width == m_width && height == m_height && samples == m_samples) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        return true;
    }
    release();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (samples > maxSamples) samples = maxSamples > 1 ? maxSamples : 0;
    m_colour = renderbuffer(GL_RGBA8, width, height, samples);
    m_depth = renderbuffer(GL_DEPTH_COMPONENT24, width, height, samples);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && samples > 1) {
        // A multisampled buffer cannot be scaled while it is resolved: resolve first, then scale.
        m_resolved = renderbuffer(GL_RGBA8, width, height, 0);
        glGenFramebuffers(1, &m_resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_resolved);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    }
    if (!complete) {
        release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        error = "the driver refused a " + std::to_string(width) + " x " + std::to_string(height) +
                " render target with " + std::to_string(samples) + " samples";
        return false;
    }
    m_width = width;
    m_height = height;
    m_samples = samples;
    return true;
}

void RenderTarget::present(int windowWidth, int windowHeight) {
    if (m_direct) return;
    unsigned source = m_fbo;
    const bool same = m_width == windowWidth && m_height == windowHeight;
    if (m_resolveFbo && !same) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFbo);
        glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = m_resolveFbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {
int colourParameter(unsigned rb, GLenum what) {
    if (!rb) return 0;
    GLint v = 0;
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, what, &v);
    return v;
}
}  // namespace

int RenderTarget::readWidth() const {
    return m_direct ? m_directWidth : colourParameter(m_colour, GL_RENDERBUFFER_WIDTH);
}
int RenderTarget::readHeight() const {
    return m_direct ? m_directHeight : colourParameter(m_colour, GL_RENDERBUFFER_HEIGHT);
}
int RenderTarget::readSamples() const {
    return m_direct ? 0 : colourParameter(m_colour, GL_RENDERBUFFER_SAMPLES);
}
