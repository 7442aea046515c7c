// scenes/camera_anchor.h
// Remembers the height the main camera's object starts at.
#pragma once

#include "platform/core/component.h"

class 主摄像机控制 : public Component {
public:
    float m_Y偏移量 = 0;  // world height (y) of the object on its first frame, world units

    void onStart() override;
};
