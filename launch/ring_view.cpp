/*
 * Turns the scene's plate objects into headings in degrees and heights in world units. extentOf
 * measures a segment's mesh once, in the segment's own frame; readRing turns that middle by the
 * segment's current rotation, and ringsNear gathers the rings around a height. The ball, hazard
 * and tower functions read the live scene on each call, so their results describe that moment.
 */
#include "launch/ring_view.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "ball/ball.h"
#include "game/controller.h"
#include "game/scene_names.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "tower/plate.h"

namespace ring_view {
namespace {
// A segment's extent as its mesh shows it: the direction of its middle, its half width and half
// thickness, all in the segment's own frame. Discs (the hazard) have no extent.
struct Extent {
    Vec3 middle{0};
    float half = 0, slabHalf = 0;
    bool ring = false;
};
// The returned reference stays valid as the cache grows, because unordered_map does not move its
// elements on a rehash.
[[nodiscard]] const Extent& extentOf(const Mesh& m) {
    static std::unordered_map<uint64_t, Extent> cache;  // by the mesh's identity, never by its address
    auto it = cache.find(m.identity());
    if (it != cache.end()) return it->second;
    Extent e;
    Vec3 c(0);
    float low = 1e9f, high = -1e9f;
    for (const auto& p : m.positions) {
        c += Vec3(p.x, 0, p.z);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    if (!m.positions.empty()) c /= float(m.positions.size());
    // The vertices' mean in the horizontal plane lies off the axis for a wedge but near it for a
    // disc, which keeps ring false.
    if (glm::length(c) > 0.2f) {
        e.ring = true;
        e.middle = glm::normalize(c);
        e.slabHalf = (high - low) * 0.5f;
        const float mid = heading(e.middle);
        // Vertices near the axis have no useful heading and are skipped. The wrap matters across
        // the seam: with the middle at 170 and a vertex at -170, the difference of -340 becomes
        // 20.
        for (const auto& p : m.positions)
            if (std::abs(p.x) + std::abs(p.z) > 0.1f)
                e.half = std::max(e.half, std::abs(wrap180(heading(p) - mid)));
    }
    return cache[m.identity()] = e;
}
}  // namespace

float wrap180(float d) {
    // fmod keeps its dividend's sign, hence the correction below: -190 gives -10, then 350, then
    // 170.
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

float heading(Vec3 v) {
    return std::atan2(v.z, v.x) * math::kRadToDeg;
}

bool readRing(const SceneObject& plate, Ring& out) {
    // Only arcs is cleared, so y and slabHalf belong to this plate only when the result is true.
    out.arcs.clear();
    for (auto* s : plate.children()) {
        if (!s->activeInHierarchy()) continue;
        const bool trap = s->compareTag(场景标签::层板陷阱);
        if (!trap && !s->compareTag(场景标签::层板)) continue;
        auto* r = s->getComponent<MeshRenderer>();
        if (!r || !r->mesh) continue;
        // The whole segment's look, whichever of its ends its neighbours let it leave out.
        const Extent& e = extentOf(r->mesh->standalone ? *r->mesh->standalone : *r->mesh);
        if (!e.ring) continue;
        out.y = s->transform().position().y;
        out.slabHalf = e.slabHalf;
        out.arcs.push_back({heading(s->transform().rotation() * e.middle), e.half, trap});
    }
    return !out.arcs.empty();
}

std::vector<Ring> ringsNear(主逻辑& g, float y, float reach) {
    std::vector<Ring> rings;
    const auto& plates = g.m_生成层板列表;
    Ring ring;
    // Walking from the back meets the lowest plates first, so the first ring above the reach ends
    // the search.
    for (size_t i = plates.size(); i-- > 0;) {
        const SceneObject* o = plates[i].ownerObject();
        if (!o || !o->activeInHierarchy() || o == g.m_当前深渊.ownerObject()) continue;
        if (!readRing(*o, ring)) continue;
        if (ring.y > y + reach) break;  // the list runs from the top of the tower down
        if (ring.y < y - reach) continue;
        rings.push_back(ring);
    }
    std::sort(rings.begin(), rings.end(), [](const Ring& a, const Ring& b) { return a.y < b.y; });
    return rings;
}

float ballRadius(主逻辑& g) {
    const SceneObject& ball = g.m_当前小球控制->object();
    const auto* sphere = ball.getComponent<SphereCollider>();
    return sphere ? sphere->radius * ball.transform().lossyScale().x : 0.2f;
}

float ballHalfAngle(主逻辑& g) {
    const Vec3 p = g.m_当前小球控制->transform().position();
    const float around = std::max(glm::length(Vec2(p.x, p.z)), 1e-3f);
    // The angle between the ball's centre and a tangent from the axis: radius 0.2 at distance 1
    // gives about 11.5 degrees. The min keeps asin in its domain when the ball overlaps the axis.
    return std::asin(std::min(1.0f, ballRadius(g) / around)) * math::kRadToDeg;
}

float hazardTop(主逻辑& g) {
    const SceneObject* hazard = g.m_当前深渊.ownerObject();
    if (!hazard) return -1e9f;
    float top = hazard->transform().position().y;
    for (const SceneObject* part : hazard->children()) {
        const auto* r = part->getComponent<MeshRenderer>();
        if (!r || !r->mesh) continue;
        for (const auto& p : r->mesh->positions)
            top = std::max(top, (part->transform().localToWorld() * Vec4(p, 1)).y);
    }
    return top;
}

float towerHeading(主逻辑& g) {
    return heading(g.m_大圆柱->transform().rotation() * Vec3(1, 0, 0));
}
}  // namespace ring_view
