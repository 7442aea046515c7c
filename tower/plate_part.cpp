#include "tower/plate_part.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"

float 层板组件::角度(float t) const {
    // Amplitude 0 would divide by zero: such a part holds its centre.
    if (m_旋转幅度 == 0.0f) return m_初始角度;
    return m_初始角度 + std::sin(((t * 0.017453292f) * 180.0f) / (m_旋转幅度 / m_旋转速度)) * m_旋转幅度;
}

void 层板组件::onUpdate() {
    transform().setLocalEulerAngles(Vec3(0, 角度(time().time()), 0));
}
