// ball/ball.h
// The player's ball. (Being built: see ball/ for the full component.)
#pragma once

#include "platform/core/component.h"

class 小球控制 : public Component {
public:
    void 跳跃();
};
