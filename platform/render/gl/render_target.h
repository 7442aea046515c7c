// platform/render/gl/render_target.h
// The offscreen target the frame is drawn into: a colour and depth buffer of the render resolution
// the game asks for, multisampled when anti-aliasing is on, then resolved and scaled to the window.
// The scene and then the UI are drawn into it.
#pragma once

#include <string>

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes the target width x height with the given samples (0 or 1: none), rebuilding only when
    // any of them changed; binds it for drawing. False (with a reason) when the driver refuses.
    bool bind(int width, int height, int samples, std::string& error);
    // Resolves the samples and scales the picture onto the window's framebuffer, which is left bound.
    void present(int windowWidth, int windowHeight);

    // The size and samples of the colour buffer as the driver reports them.
    [[nodiscard]] int readWidth() const;
    [[nodiscard]] int readHeight() const;
    [[nodiscard]] int readSamples() const;

private:
    void release();
    bool attach(int width, int height, int samples);  // makes the buffers; false when incomplete
    void stretch(unsigned picture, int windowWidth, int windowHeight, bool sameSize);

    unsigned m_fbo = 0, m_depth = 0;
    unsigned m_colour = 0;  // multisampled: a renderbuffer; otherwise the picture texture itself
    unsigned m_resolveFbo = 0, m_resolved = 0;  // the picture texture, when multisampled
    unsigned m_upscale = 0, m_upscaleVao = 0;   // the scaled copy's program; 0 until first needed
    bool m_upscaleFailed = false;               // it did not build: blit instead
    int m_width = 0, m_height = 0, m_samples = 0;
    int m_filter = 0;  // the picture's filter as last set: GL_NEAREST, GL_LINEAR, or 0 for not yet
};
