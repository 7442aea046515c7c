// The column's timed spin: faster as the run's best score grows, reversed at random intervals.
#include <algorithm>

#include "ball/spin.h"
#include "game/controller.h"
#include "platform/core/random.h"

namespace {
constexpr float kRatedSpeed = 0.6f;     // degrees per 1/60 s at the start of every level
constexpr float kSpeedUpPeriod = 5.0f;  // seconds between speed updates
}  // namespace

Routine 主逻辑::定时加速() {
    m_小球额定速度 = kRatedSpeed;
    m_柱子自旋转->旋转速度 = m_小球额定速度;
    for (;;) {
        co_await seconds(kSpeedUpPeriod);
        const int k = std::clamp(m_本次最高得分, 0, 900);
        m_柱子自旋转->旋转速度 = m_小球额定速度 * (1.0f + 0.01f * float(k));
    }
}

// The flip reaches the column only at the next speed update.
Routine 主逻辑::定时转向() {
    for (;;) {
        const float c = std::clamp(m_难度倍增, 5.0f, 20.0f);
        co_await seconds(random().range(30.0f - c, c + 40.0f));
        m_小球额定速度 = -m_小球额定速度;
    }
}
