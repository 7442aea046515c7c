// scenes/fps_display.h
// Measures the frame rate: the frames whose times fall within the last second, counted every
// frame. The crumble routine reads it to lower the resolution on slow devices.
#pragma once

#include <deque>

#include "platform/core/component.h"

class FPS显示 : public Component {
public:
    double m_FPS = 0;  // frames per second over the last second of frame times, a whole number

    void onStart() override {}
    void onUpdate() override;

    static constexpr float kWindowSeconds = 1.0f;  // length of the sliding window

private:
    std::deque<float> m_帧时间;  // the frame times within the window, oldest first, seconds
    float m_窗口总时间 = 0;      // their sum, seconds
};
