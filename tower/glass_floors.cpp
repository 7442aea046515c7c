#include "tower/glass_floors.h"

#include <algorithm>

#include "ball/ball.h"
#include "game/controller.h"
#include "game/scene_names.h"
#include "platform/core/scene_object.h"
#include "tower/plate.h"

namespace {
// A pane comes on once the ball's bottom is this close under its top (the ball is over it, or
// resting on it a hair deep), and goes off only once the ball is well under it, so that a ball
// resting on a pane never flickers through it.
constexpr float kOnBelowTop = 0.005f;
constexpr float kOffBelowTop = 0.05f;
constexpr float kSameRing = 0.01f;  // panes whose tops lie this close are one ring's
}  // namespace

void 玻璃托板::onUpdate() {
    if (m_待布置) 布置();
    const 主逻辑* g = 主逻辑::m_唯一实例.get();
    if (!g || !g->m_当前小球控制 || m_玻璃.empty()) return;
    跟随(g->m_当前小球控制->transform().position().y - m_球半径);
}

void 玻璃托板::布置() {
    const 主逻辑& g = *主逻辑::m_唯一实例;
    m_待布置 = false;
    m_玻璃.clear();
    m_界 = 0;
    const bool kept = !g.m_每日塔楼 && g.本局关卡() < kLevels;
    for (const Ref<层控制>& plate : g.m_生成层板列表) {
        SceneObject* p = plate.ownerObject();
        if (!p) continue;
        for (SceneObject* pane : p->children()) {
            SceneObject* floor = pane && !pane->children().empty() ? pane->children().front() : nullptr;
            if (!floor || !floor->compareTag(场景标签::层板玻璃)) continue;
            floor->setActive(false);
            if (!kept)
                pane->setActive(false);
            else
                m_玻璃.push_back({*floor, p->transform().position().y + m_顶面偏移});
        }
    }
    std::sort(m_玻璃.begin(), m_玻璃.end(), [](const 玻璃& a, const 玻璃& b) { return a.顶高 < b.顶高; });
}

// Only the panes of the ring right under the ball are in the physics: the ball can land on no
// other, and a tall first level's hundred panes below it would slow every physics step.
void 玻璃托板::跟随(float 球底) {
    const int n = int(m_玻璃.size());
    int 界 = m_界;
    while (界 < n && m_玻璃[size_t(界)].顶高 <= 球底 + kOnBelowTop) ++界;
    while (界 > 0 && m_玻璃[size_t(界 - 1)].顶高 > 球底 + kOffBelowTop) --界;
    if (界 == m_界) return;
    承托(m_界, false);
    承托(界, true);
    m_界 = 界;
}

// Switches the panes of the highest ring among m_玻璃[0, 界).
void 玻璃托板::承托(int 界, bool on) {
    if (界 <= 0) return;
    const float top = m_玻璃[size_t(界 - 1)].顶高;
    for (int i = 界 - 1; i >= 0 && m_玻璃[size_t(i)].顶高 > top - kSameRing; --i)
        if (SceneObject* floor = m_玻璃[size_t(i)].托.get()) floor->setActive(on);
}
