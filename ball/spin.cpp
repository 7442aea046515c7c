/*
 * Turns its object each frame once game time reaches the standstill's end.
 */
#include "ball/spin.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

void 自旋转::onUpdate() {
    if (time().time() < m_停转截止) return;
    // At speed 0.6, a 1/30 s frame turns 1.2 degrees.
    const float s = 旋转速度 * time().deltaTime() * kFramesPerSecond;
    transform().rotate(同步旋转 ? Vec3(s, s, s) : Vec3(0, s, 0), Space::World);
}
