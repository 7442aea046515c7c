#include "scenes/fps_display.h"

#include <cmath>

#include "platform/core/time.h"

void FPS显示::onUpdate() {
    const float dt = time().deltaTime();
    if (dt <= 0) return;
    m_帧时间.push_back(dt);
    m_窗口总时间 += dt;
    while (m_帧时间.size() > 1 && m_窗口总时间 - m_帧时间.front() >= kWindowSeconds) {
        m_窗口总时间 -= m_帧时间.front();
        m_帧时间.pop_front();
    }
    // Until a whole second has passed, the frames seen so far stand for the rate.
    const double seconds = double(m_窗口总时间);
    m_FPS = std::nearbyint(double(m_帧时间.size()) / seconds);
}
