// scenes/fps_display.h
// Measures the frame rate every frame from that frame's time and shows it while it is low. The
// crumble routine reads the measured rate to lower the resolution on slow devices.
#pragma once

#include "platform/core/component.h"

class Text;

class FPS显示 : public Component {
public:
    Ref<Text> m_FPS显示文本;  // where the rate is shown; without one the rate is only measured
    double m_FPS = 0;         // frames per second of the last frame, a whole number
    bool m_自动隐藏 = true;   // when set, rates above kShownUpTo leave the text empty

    void onUpdate() override;

    static constexpr double kShownUpTo = 58;  // fps: the highest rate auto-hide still shows
};
