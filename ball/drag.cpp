// Turning the tower by a horizontal drag, and its coasting after the finger lifts.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/controller.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"

namespace {
constexpr float kDegreesPerScreen = -400.0f;  // tower turn for a drag across the full width
constexpr float kMaxCoast = 100.0f;           // degrees per second
constexpr float kMinCoast = 10.0f;            // slower releases do not coast
constexpr float kCoastDecay = 0.85f;          // kept of the coasting speed per 1/60 s of game time
constexpr float kFramesPerSecond = 60;        // the frame rate the decay is given for
constexpr float kCoastStop = 0.05f;           // degrees per second
constexpr size_t kHistory = 6;                // drag speeds averaged at release
constexpr float kKeyTurn = 120.0f;            // degrees per second while a turn key is held

// A held turn key (or a leaning stick) turns the tower steadily, the way a drag to that side
// does, and stops any coast as a press does; letting go stops the tower where it is, so a player
// can line a gap up. The pointer, while down, has the tower to itself. False when nothing turns.
bool 按键旋转(主逻辑& g, const Input& in, Transform& tower, float dt) {
    const float turn = in.turn();
    if (turn == 0 || in.pointerHeld()) return false;
    g.m_旋转惯性角速度 = 0;
    g.m_历史角速度.clear();
    const float a = tower.localEulerAngles().y - turn * kKeyTurn * dt;
    tower.setLocalEulerAngles(Vec3(0, a, 0));
    g.m_上次旋转角度 = a;
    return true;
}
}  // namespace

void 主逻辑::旋转操作控制() {
    Input& in = input();
    Transform& tower = m_大圆柱->transform();
    if (!上次鼠标是否按下 && in.pointerDown()) {
        按下鼠标位置 = in.pointerPosition();
        按下鼠标旋转角度 = tower.localEulerAngles().y;
        log().info("1");
    }
    if (in.pointerUp()) {
        上次鼠标是否按下 = false;
        按下鼠标旋转角度 = tower.localEulerAngles().y;
        移动比例 = 0;
        if (!m_历史角速度.empty())
            m_旋转惯性角速度 =
                std::accumulate(m_历史角速度.begin(), m_历史角速度.end(), 0.0f) / float(m_历史角速度.size());
        m_旋转惯性角速度 = std::clamp(m_旋转惯性角速度, -kMaxCoast, kMaxCoast);
        if (std::fabs(m_旋转惯性角速度) < kMinCoast) m_旋转惯性角速度 = 0;
        log().info("2");
    }
    if (in.pointerDown()) {
        上次鼠标是否按下 = true;
        m_历史角速度.clear();
        m_旋转惯性角速度 = 0;
        log().info("3");
    }
    if (上次鼠标是否按下 && in.pointerHeld()) {
        移动比例 = (in.pointerPosition().x - 按下鼠标位置.x) / float(screen().width());
        const float a = 按下鼠标旋转角度 + 移动比例 * kDegreesPerScreen;
        m_旋转惯性角速度 = (a - m_上次旋转角度) / time().deltaTime();
        if (m_历史角速度.size() >= kHistory) m_历史角速度.pop_front();
        m_历史角速度.push_back(m_旋转惯性角速度);
        tower.setLocalEulerAngles(Vec3(0, a, 0));
        m_上次旋转角度 = a;
        log().info("4");
    }
    if (按键旋转(*this, in, tower, time().deltaTime())) return;
    if (!in.pointerHeld() && m_旋转惯性角速度 != 0) {
        tower.rotate(Vec3(0, m_旋转惯性角速度 * time().deltaTime(), 0), Space::Self);
        // By game time, so that a fling coasts about as far at 30 fps as at 60.
        m_旋转惯性角速度 *= std::pow(kCoastDecay, time().deltaTime() * kFramesPerSecond);
        if (std::fabs(m_旋转惯性角速度) < kCoastStop) m_旋转惯性角速度 = 0;
    }
}
