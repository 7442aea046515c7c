/*
 * Scales the alpha captured at start by the share of the fade still left.
 */
#include "scenes/logo_fade.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

void 标志淡出::onStart() {
    if (Text* t = m_标志文本.get()) m_原始透明度 = t->color.a;
}

void 标志淡出::onUpdate() {
    m_已过时间 += time().deltaTime();
    const float over = m_已过时间 - m_停留时间;
    // With the defaults, 1.5 s gives 0.3 / 0.6, half the alpha. A zero fade time cuts at once
    // instead of dividing by zero.
    const float fade = m_淡出时间 > 0 ? over / m_淡出时间 : (over >= 0 ? 1.0f : 0.0f);
    const float left = 1.0f - std::clamp(fade, 0.0f, 1.0f);
    if (Text* t = m_标志文本.get()) t->color.a = m_原始透明度 * left;
    if (m_已过时间 >= m_停留时间 + m_淡出时间) object().setActive(false);
}
