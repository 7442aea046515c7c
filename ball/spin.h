// ball/spin.h
// Turns its object a fixed angle every frame, about the world's vertical axis or about all three
// world axes. The column and the ball's visual each carry one.
#pragma once

#include "platform/core/component.h"

class 自旋转 : public Component {
public:
    float 旋转速度 = 0.01f;  // degrees per frame
    bool 同步旋转 = false;   // false: about world y only; true: by (s, s, s) about the world axes

    void onStart() override {}
    void onUpdate() override;
};
