// ball/spin.h
// Turns its object by a steady angle about the world's vertical axis or about all three world axes.
// The column and the ball's visual each carry one. The speed is an angle per 1/60 s of game time, so
// the turn per second is the same at any frame rate, and none while the run stands still.
#pragma once

#include "platform/core/component.h"

class 自旋转 : public Component {
public:
    float 旋转速度 = 0.01f;  // degrees per 1/60 s of game time (per frame at 60 fps)
    bool 同步旋转 = false;   // false: about world y only; true: by (s, s, s) about the world axes
    float m_停转截止 = -1;   // game time (s) until which it stands still (a continue's safe moment)

    static constexpr float kFramesPerSecond = 60;  // the frame rate the speed is given for

    void onStart() override {}
    void onUpdate() override;
};
