// atmosphere/ramp.h
// A value that climbs or falls at a steady rate and drives a light's intensity, so a list of them
// can cross-fade the scene's main lights. It stops on its own one step past either bound; the value
// is never clamped, so a later ramp the other way starts from where this one ended.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class Light;

class 渐变参数控制器 : public Component {
public:
    float m_当前值 = 0.0f;    // current value; mirrored into the light's intensity while running
    float m_最小值 = 0.0f;    // lower bound: running stops once the value falls below it
    float m_最大值 = 0.0f;    // upper bound: running stops once the value rises above it
    float m_周期 = 1.0f;      // period in seconds (kept for the scene; no rule reads it)
    float m_累计时间 = 0.0f;  // accumulated seconds (kept for the scene; no rule reads it)
    bool m_启动 = false;      // running: the value moves only while set
    float m_变化速度 = 0.5f;  // change of the value per second; negative ramps down
    Ref<Light> m_关联灯光;    // the light whose intensity follows the value; optional

    void onUpdate() override;
    void 变化(float 速度);  // starts ramping at 速度 per second
};
