// scenes/speed_control.h
// A diagnostic the scene can attach: sets a fixed render resolution when it starts and keeps a
// smoothed frame time. Its GUI pass prepares a frame-time label without drawing it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

class 速度控制 : public Component {
public:
    // The overlay one GUI pass prepares, in screen pixels from the top left.
    struct 标签 {
        int x = 0, y = 0;           // top left corner, pixels
        int width = 0, height = 0;  // pixels
        int fontSize = 0;           // pixels
        Color color{0.2f, 0.8f, 0, 1};
        std::string text;  // "12.3 ms (81 fps)"
    };

    float deltaTime = 0;  // smoothed frame time, seconds
    int x = 0;            // frames counted since start
    float 累计时间 = 0;   // seconds summed since start

    void onStart() override;
    void onUpdate() override;
    void onGui() override;

    [[nodiscard]] const 标签& preparedLabel() const { return m_标签; }

    static constexpr int kWidth = 720;         // pixels, the resolution set at start
    static constexpr int kHeight = 1280;       // pixels
    static constexpr float kSmoothing = 0.1f;  // share of the way towards each new frame time

private:
    标签 m_标签;  // prepared on the last GUI pass, never drawn
};
