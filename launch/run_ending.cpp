/*
 * Names the cause of a failure from the ball's height above the hazard and its recent fall.
 * EndingWatch::see puts one height per call into FallWatch's ring buffer, and endingOf hands that
 * history to failureCause. The window is counted in calls, so see must run once a frame.
 */
#include "launch/run_ending.h"

#include <algorithm>

#include "game/controller.h"
#include "ball/ball.h"
#include "platform/core/scene_object.h"

namespace {
constexpr float kHazardReach = 0.9f;  // a ball this close above the hazard's middle is touching it, units
constexpr float kDropSeen = 1.0f;     // fallen this far in the last second: the floor went away, units
}  // namespace

void FallWatch::see(float y) {
    m_heights[size_t(m_next)] = y;
    m_next = (m_next + 1) % kFrames;
    m_seen = std::min(m_seen + 1, kFrames);
}

float FallWatch::dropped(float y) const {
    // Starting from y keeps the result at zero or above, even before any height was seen.
    float top = y;
    for (int i = 0; i < m_seen; ++i) top = std::max(top, m_heights[size_t(i)]);
    return top - y;
}

ReplayEnding failureCause(主逻辑& g, const FallWatch& fall) {
    const float y = g.m_当前小球控制->transform().position().y;
    const SceneObject* hazard = g.m_当前深渊.ownerObject();
    // With the hazard at 2.0, a ball at 3.0 means Trap; at 2.5 the recent fall decides.
    if (!hazard || y - hazard->transform().position().y > kHazardReach) return ReplayEnding::Trap;
    return fall.dropped(y) > kDropSeen ? ReplayEnding::Crumble : ReplayEnding::Hazard;
}

void EndingWatch::see() {
    const 主逻辑* g = 主逻辑::m_唯一实例.get();
    if (g && g->m_当前小球控制) m_fall.see(g->m_当前小球控制->transform().position().y);
}

ReplayEnding EndingWatch::endingOf(RunOutcome outcome) const {
    if (outcome == RunOutcome::Won) return ReplayEnding::Won;
    主逻辑* g = 主逻辑::m_唯一实例.get();
    return g && g->m_当前小球控制 ? failureCause(*g, m_fall) : ReplayEnding::Failed;
}
