#include "tower/glass_floors.h"

#include <algorithm>

#include "ball/ball.h"
#include "game/controller.h"
#include "game/scene_names.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "tower/plate.h"

namespace {
// A pane comes on once the ball's bottom is this close under its top (the ball is over it, or
// resting on it a hair deep), and goes off only once the ball is well under it, so that a ball
// resting on a pane never flickers through it.
constexpr float kOnBelowTop = 0.005f;
constexpr float kOffBelowTop = 0.05f;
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
        for (SceneObject* part : p->children()) {
            if (!part || !part->compareTag(场景标签::层板玻璃)) continue;
            auto* c = part->getComponent<MeshCollider>();
            if (!kept || !c) {
                part->setActive(false);
                continue;
            }
            c->enabled = false;
            m_玻璃.push_back({*c, p->transform().position().y + m_顶面偏移});
        }
    }
    std::sort(m_玻璃.begin(), m_玻璃.end(), [](const 玻璃& a, const 玻璃& b) { return a.顶高 < b.顶高; });
}

void 玻璃托板::跟随(float 球底) {
    const int n = int(m_玻璃.size());
    auto set = [this](int i, bool on) {
        if (MeshCollider* c = m_玻璃[size_t(i)].碰撞体.get()) c->enabled = on;
    };
    while (m_界 < n && m_玻璃[size_t(m_界)].顶高 <= 球底 + kOnBelowTop) set(m_界++, true);
    while (m_界 > 0 && m_玻璃[size_t(m_界 - 1)].顶高 > 球底 + kOffBelowTop) set(--m_界, false);
}
