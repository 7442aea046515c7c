// tower/plate_part.h
// A plate segment that swings to and fro about its local vertical axis, all parts with the same
// settings in step, since they share the time since start.
#pragma once

#include "platform/core/component.h"

class 层板组件 : public Component {
public:
    float m_初始角度 = 0.0f;   // centre of the swing, degrees about the local y axis
    float m_旋转幅度 = 30.0f;  // largest deviation from the centre, degrees
    float m_旋转速度 = 10.0f;  // with the amplitude, sets the period: 2 × amplitude / speed seconds

    void onStart() override {}
    void onUpdate() override;

    // The swing angle at a time since start, in degrees.
    [[nodiscard]] float 角度(float t) const;
};
