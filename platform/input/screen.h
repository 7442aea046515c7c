// platform/input/screen.h
// The screen: its size in pixels, the render resolution the game asks for, and the target frame
// rate. Headless, the size is whatever the run was given (a 1080 x 1920 portrait phone by default).
#pragma once

class Screen {
public:
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    void setSize(int w, int h) {
        m_width = w;
        m_height = h;
    }

    // Asks for a render resolution; the window applies it, headless it is only recorded.
    void setResolution(int w, int h, bool fullScreen) {
        m_resolutionWidth = w;
        m_resolutionHeight = h;
        m_fullScreen = fullScreen;
        ++m_resolutionRequests;
    }
    [[nodiscard]] int resolutionWidth() const { return m_resolutionWidth; }
    [[nodiscard]] int resolutionHeight() const { return m_resolutionHeight; }
    [[nodiscard]] bool fullScreen() const { return m_fullScreen; }
    [[nodiscard]] int resolutionRequests() const { return m_resolutionRequests; }

    // The player's choice of a borderless full-screen window on a desktop (a key or the settings
    // control); the game's resolution requests leave it alone, since a desktop player starts in a window.
    void setWindowFullScreen(bool on) { m_windowFullScreen = on; }
    [[nodiscard]] bool windowFullScreen() const { return m_windowFullScreen; }

    [[nodiscard]] int targetFrameRate() const { return m_targetFrameRate; }
    void setTargetFrameRate(int fps) { m_targetFrameRate = fps; }

private:
    int m_width = 1080, m_height = 1920;
    int m_resolutionWidth = 1080, m_resolutionHeight = 1920;
    bool m_fullScreen = true;
    int m_resolutionRequests = 0;
    int m_targetFrameRate = -1;
    bool m_windowFullScreen = false;  // borderless full-screen window, asked by the player
};
