// rewards/coin_flight.h
// One coin of the coin-flight effect: from where 开始移动 puts it, it flies in a straight line to
// the target at a fixed speed, then hides and plays its arrival sound. The controller's
// 播放金币飞过动画 clones three of them from the template m_目标跟随1.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class SceneObject;
class RectTransform;
class AudioSource;

class 目标跟随2D : public Component {
public:
    Ref<RectTransform> m_目标;    // the point to fly to (its world position)
    bool m_到达目标 = false;      // arrived: nothing more happens until the next 开始移动
    Ref<AudioSource> m_到达音效;  // played once on arrival
    float m_移动速度 = 1.0f;      // world units per second

    void 开始移动(SceneObject& 起点);  // from 起点's world position, shown
    void onUpdate() override;          // one step towards the target, or the arrival

    // Within this distance of the target the coin has arrived.
    [[nodiscard]] float 到达距离() const { return m_移动速度 * 2 * 0.03f; }

private:
    void 放到(const Vec3& 世界位置);  // moves the coin and the rect the canvas draws it at
};
