/*
 * Advances the value by rate times frame time and writes the light before testing the bounds, so
 * the overshooting step still shows.
 */
#include "atmosphere/ramp.h"

#include "platform/core/time.h"
#include "platform/render/light.h"

void 渐变参数控制器::onUpdate() {
    if (!m_启动) return;
    m_当前值 += m_变化速度 * time().deltaTime();
    if (Light* light = m_关联灯光.get()) light->intensity = m_当前值;
    if (m_当前值 < m_最小值 || m_当前值 > m_最大值) m_启动 = false;
}

void 渐变参数控制器::变化(float 速度) {
    m_变化速度 = 速度;
    m_启动 = true;
}
