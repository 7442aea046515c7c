#include "tower/glass_floors.h"

#include <algorithm>

#include "ball/ball.h"
#include "game/controller.h"
#include "game/scene_names.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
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
    if (!g || !g->m_当前小球控制) return;
    if (!m_玻璃.empty()) {
        // With reduced motion a ring left behind goes at once; so does whatever lies under a ball
        // on a fresh tower.
        const bool 即刻 = g->m_减少动效;
        跟随(g->m_当前小球控制->transform().position().y - m_球半径);
        画到(环底(m_界), 即刻 || m_新塔);
        m_新塔 = false;
        褪色(即刻);
    }
    落影(*g);
}

// The ball's shadow stops at the ring of panes under it: seen through a pane, the plate below would
// take the shadow and the ball would look as if it floated. Without panes it falls as far as it
// reaches, through a gap onto the plate below.
void 玻璃托板::落影(const 主逻辑& g) const {
    SceneObject* model = g.m_当前小球模型.get();
    auto* look = model ? model->getComponent<MeshRenderer>() : nullptr;
    if (!look) return;
    look->shadowFloor = m_界 > 0 ? m_玻璃[size_t(m_界 - 1)].顶高 - kSameRing : MeshRenderer::kNoShadowFloor;
}

void 玻璃托板::布置() {
    const 主逻辑& g = *主逻辑::m_唯一实例;
    m_待布置 = false;
    m_玻璃.clear();
    m_界 = m_画界 = m_褪界 = 0;
    m_新塔 = true;
    const bool kept = !g.m_每日塔楼 && g.本局关卡() < kLevels;
    for (const Ref<层控制>& plate : g.m_生成层板列表) {
        SceneObject* p = plate.ownerObject();
        if (!p) continue;
        for (SceneObject* pane : p->children()) {
            SceneObject* floor = pane && !pane->children().empty() ? pane->children().front() : nullptr;
            if (!floor || !floor->compareTag(场景标签::层板玻璃)) continue;
            floor->setActive(false);
            if (!kept) {
                pane->setActive(false);
                continue;
            }
            auto* look = pane->getComponent<MeshRenderer>();
            if (look && !m_玻璃材质) m_玻璃材质 = look->material;
            m_玻璃.push_back({*floor, look, p->transform().position().y + m_顶面偏移});
        }
    }
    std::sort(m_玻璃.begin(), m_玻璃.end(), [](const 玻璃& a, const 玻璃& b) { return a.顶高 < b.顶高; });
    if (m_玻璃材质 && !m_褪色材质) m_褪色材质 = std::make_shared<Material>(*m_玻璃材质);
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

// The first pane of the highest ring among m_玻璃[0, 界); 0 when none lies under the ball.
int 玻璃托板::环底(int 界) const {
    if (界 <= 0) return 0;
    const float top = m_玻璃[size_t(界 - 1)].顶高;
    int i = 界 - 1;
    while (i > 0 && m_玻璃[size_t(i - 1)].顶高 > top - kSameRing) --i;
    return i;
}

// Draws m_玻璃[底, end) as glass. Panes the ball has just climbed past start fading out (at once
// when asked), and a ring still fading from before goes at once: one fading look is enough. A ball
// put back lower finds its ring and those above it drawn again straight away.
void 玻璃托板::画到(int 底, bool 即刻) {
    const int 旧 = m_画界;
    if (底 == 旧) return;
    if (底 > 旧) {
        设外观(m_褪界, 旧, 外观::隐);
        设外观(旧, 底, 即刻 ? 外观::隐 : 外观::褪);
        m_褪界 = 即刻 ? 底 : 旧;
        m_已褪 = 0;
        if (!即刻 && m_褪色材质 && m_玻璃材质) *m_褪色材质 = *m_玻璃材质;
    } else {
        设外观(m_褪界, 底, 外观::隐);
        设外观(底, 旧, 外观::显);
        m_褪界 = 底;
    }
    m_画界 = 底;
}

// Thins the fading panes' look over m_褪色秒数, then stops drawing them.
void 玻璃托板::褪色(bool 即刻) {
    if (m_褪界 == m_画界) return;
    m_已褪 += time().deltaTime();
    if (即刻 || m_已褪 >= m_褪色秒数 || !m_褪色材质 || !m_玻璃材质) {
        设外观(m_褪界, m_画界, 外观::隐);
        m_褪界 = m_画界;
        return;
    }
    m_褪色材质->color.a = m_玻璃材质->color.a * (1.0f - m_已褪 / m_褪色秒数);
}

void 玻璃托板::设外观(int from, int to, 外观 look) {
    for (int i = std::max(from, 0); i < to; ++i) {
        MeshRenderer* r = m_玻璃[size_t(i)].面.get();
        if (!r) continue;
        r->enabled = look != 外观::隐;
        r->material = look == 外观::褪 ? m_褪色材质 : m_玻璃材质;
    }
}
