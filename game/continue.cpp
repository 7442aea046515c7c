// A continued run that can go on. Whatever ended the run, the ball goes back onto a standing plate:
// the one it failed on, or the lowest one well clear of the hazard when it failed below them all.
// The tower is turned to put the plate's widest stretch of plain ring under the ball, the ball is
// set down on top of that ring as its colliders stand (so a retuned plate or layer height needs no
// change here), and a short safe moment holds the hazard and the column's spin and lets traps bear
// the ball like plates. A hazard that the ball touched is shown again, so the run can end by it.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ball/ball.h"
#include "ball/spin.h"
#include "game/controller.h"
#include "game/scene_names.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "tower/crumble_steps.h"
#include "tower/plate.h"

namespace {
constexpr float kSafeSeconds = 2.0f;    // the safe moment after a continue
constexpr float kHazardMargin = 3.0f;   // layers a continued ball keeps above the hazard
constexpr float kCrumbleMargin = 3.0f;  // and above the lowest standing plate, the next to crumble
constexpr float kSettle = 0.01f;        // units the ball is let down onto the ring
constexpr float kBounce = 0.25f;        // layers above its plate a ball still counts as on it
constexpr float kSeam = 0.5f;           // degrees that close the seam between two neighbouring segments
constexpr float kSample = 0.5f;         // degrees between the headings tried round the ring
constexpr int kSamples = int(360 / kSample);

[[nodiscard]] float heading(Vec3 v) {
    return std::atan2(v.z, v.x) * math::kRadToDeg;
}
[[nodiscard]] float wrap180(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}
// +1 when a turn about the world's vertical raises a heading, -1 when it lowers it.
[[nodiscard]] float headingPerTurn() {
    return heading(math::euler(Vec3(0, 90, 0)) * Vec3(1, 0, 0)) > 0 ? 1.0f : -1.0f;
}

// One plain segment as its collider stands in the world: the headings it covers at the ball's
// distance from the axis, and the height of its top.
struct Ground {
    float middle = 0, half = 0, top = 0;
};

[[nodiscard]] std::optional<Ground> groundOf(const SceneObject& segment, float atRadius) {
    const auto* c = segment.getComponent<MeshCollider>();
    if (!c || !c->enabled || !segment.activeInHierarchy() || !segment.compareTag(场景标签::层板)) return {};
    const std::vector<Vec3>& local = c->mesh ? c->mesh->positions : c->points;
    if (local.empty()) return {};
    std::vector<Vec3> world;
    world.reserve(local.size());
    Vec3 sum(0);
    float inner = 1e9f, outer = 0;
    Ground g{0, 0, -1e9f};
    for (const Vec3& p : local) {
        const Vec3 w = segment.transform().transformPoint(c->center + p);
        world.push_back(w);
        sum += Vec3(w.x, 0, w.z);
        const float r = glm::length(Vec2(w.x, w.z));
        inner = std::min(inner, r);
        outer = std::max(outer, r);
        g.top = std::max(g.top, w.y);
    }
    if (atRadius < inner || atRadius > outer || glm::length(sum) < 1e-4f) return {};
    g.middle = heading(sum);
    for (const Vec3& w : world)
        if (glm::length(Vec2(w.x, w.z)) > 0.1f)
            g.half = std::max(g.half, std::abs(wrap180(heading(w) - g.middle)));
    return g;
}

// The plain ring of one plate, and the heading in the middle of its widest unbroken stretch.
struct Ring {
    std::vector<Ground> grounds;
    float top = 0;
    float widestMiddle = 0;
};

[[nodiscard]] bool covered(const Ring& ring, float h) {
    return std::any_of(ring.grounds.begin(), ring.grounds.end(),
                       [&](const Ground& g) { return std::abs(wrap180(h - g.middle)) <= g.half + kSeam; });
}

// The longest circular run of covered headings; a full ring keeps its first segment's middle.
[[nodiscard]] float widestMiddle(const Ring& ring) {
    std::vector<bool> on(kSamples);
    for (int i = 0; i < kSamples; ++i) on[size_t(i)] = covered(ring, float(i) * kSample);
    if (std::all_of(on.begin(), on.end(), [](bool b) { return b; })) return ring.grounds.front().middle;
    int start = 0;
    while (on[size_t(start)]) ++start;  // begin the walk at a gap, so that no run wraps
    int bestFrom = 0, bestLength = 0, from = 0, length = 0;
    for (int k = 1; k <= kSamples; ++k) {
        const int i = (start + k) % kSamples;
        if (on[size_t(i)]) {
            if (length++ == 0) from = i;
            if (length > bestLength) bestFrom = from, bestLength = length;
        } else {
            length = 0;
        }
    }
    return float(bestFrom) * kSample + float(bestLength - 1) * kSample * 0.5f;
}

[[nodiscard]] std::optional<Ring> ringOf(const 层控制& plate, float atRadius) {
    Ring ring;
    for (const SceneObject* s : plate.object().children())
        if (auto g = groundOf(*s, atRadius)) ring.grounds.push_back(*g);
    if (ring.grounds.empty()) return {};
    ring.top =
        std::max_element(ring.grounds.begin(), ring.grounds.end(), [](const Ground& a, const Ground& b) {
            return a.top < b.top;
        })->top;
    ring.widestMiddle = widestMiddle(ring);
    return ring;
}

// The ball's sphere: its radius in world units and how far its centre sits above its object.
struct BallShape {
    float radius = 0.2f, lift = 0;
};

[[nodiscard]] BallShape shapeOf(const 小球控制& ball) {
    BallShape b;
    if (const auto* s = ball.object().getComponent<SphereCollider>()) {
        const Vec3 scale = ball.transform().lossyScale();
        b.radius = s->radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        b.lift = ball.transform().transformPoint(s->center).y - ball.transform().position().y;
    }
    return b;
}

struct Choice {
    层控制* plate = nullptr;
    Ring ring;
};

// Among the standing plates well clear of the hazard and of the crumbling, with plain ring at the
// ball's distance from the axis: the highest whose top is at or below `ended`, or else the lowest
// of them. The crumbling goes on behind the failure panel, so the plate a ball failed on may be
// the next to break; a ball put there would fall again before it could jump. A plate the ball would
// stand on at the winning height is never chosen: after a long wait on the failure panel the
// crumbling may have left only the top, and a continue must not win the level for the player.
[[nodiscard]] Choice choosePlate(const 主逻辑& g, float ended, float ringRadius, float clear,
                                 float standing) {
    Choice below, lowest;
    const auto wins = [&](const Ring& r) {
        return g.m_当前难度配置 && g.高度得分(r.top + standing) >= g.m_当前难度配置->总数();
    };
    for (const auto& p : g.m_生成层板列表) {
        层控制* plate = p.get();
        if (!plate || !g.站立中(*plate) || plate->transform().position().y < clear) continue;
        auto ring = ringOf(*plate, ringRadius);
        if (!ring || wins(*ring)) continue;
        const float y = ring->top;
        if (y <= ended && (!below.plate || y > below.ring.top)) below = {plate, *ring};
        if (!lowest.plate || y < lowest.ring.top) lowest = {plate, *ring};
    }
    return below.plate ? below : lowest;
}

// `standing`: how far above a ring's top the ball's object stands once it is put down there.
[[nodiscard]] Choice choosePlate(const 主逻辑& g, float ended, float ringRadius, float standing) {
    const float hazardClear =
        g.m_当前深渊 ? g.m_当前深渊->transform().position().y + kHazardMargin * g.m_层高 : -1e9f;
    const 层控制* front = g.m_本次最高得分 > tower_crumble::kSafeLayers ? g.最低站立层板() : nullptr;
    const float crumbleClear = front ? front->transform().position().y + kCrumbleMargin * g.m_层高 : -1e9f;
    const Choice clear = choosePlate(g, ended, ringRadius, std::max(hazardClear, crumbleClear), standing);
    return clear.plate ? clear
                       : choosePlate(g, ended, ringRadius, hazardClear, standing);  // a tower's last plates
}
}  // namespace

bool 主逻辑::安全时刻中() const {
    return time().time() < m_安全时刻截止;
}

bool 主逻辑::站立中(const 层控制& plate) const {
    if (&plate == m_当前深渊.get() || !plate.object().activeInHierarchy()) return false;
    const auto* box = plate.object().getComponent<BoxCollider>();
    return !box || box->enabled;  // a breaking plate turns its box off
}

const 层控制* 主逻辑::最低站立层板() const {
    for (auto it = m_生成层板列表.rbegin(); it != m_生成层板列表.rend(); ++it)
        if (const 层控制* p = it->get(); p && 站立中(*p)) return p;
    return nullptr;
}

void 主逻辑::续局落位() {
    小球控制& ball = *m_当前小球控制;
    const Vec3 at = ball.transform().position();
    const BallShape shape = shapeOf(ball);
    // The height the run ended at: the plate there, or the highest one below it, is where it goes on
    // (a ball bouncing on its plate may have been a little above it).
    const float ended = m_失败时高度.value_or(at.y) - shape.radius + kBounce * m_层高;
    const float standing = shape.radius - shape.lift + kSettle;
    const Choice chosen = choosePlate(*this, ended, glm::length(Vec2(at.x, at.z)), standing);
    m_失败时高度.reset();
    m_本次已续局 = true;
    m_安全时刻截止 = time().time() + kSafeSeconds;
    if (m_柱子自旋转) m_柱子自旋转->m_停转截止 = m_安全时刻截止;
    显示深渊();
    if (!chosen.plate) {
        log().info("continue: no standing plate to put the ball on; the run ends");
        失败表现();
        return;
    }
    转到平地(*chosen.plate, chosen.ring.widestMiddle, heading(at));
    ball.transform().setPosition(Vec3(at.x, chosen.ring.top + standing, at.z));
    if (auto* body = ball.object().getComponent<Rigidbody>()) body->setVelocity(Vec3(0, 0, 0));
}

// Turns what carries the plate (the tower root, or the plate itself when it stands on its own, as
// the end plate does) so that the plate's heading `from` comes to `to`.
void 主逻辑::转到平地(层控制& plate, float from, float to) {
    SceneObject* root = m_大圆柱.get();
    bool onTower = false;
    for (const SceneObject* o = plate.object().parent(); o && !onTower; o = o->parent()) onTower = o == root;
    Transform& turned = onTower ? root->transform() : plate.transform();
    turned.rotate(Vec3(0, wrap180(to - from) * headingPerTurn(), 0), Space::World);
    if (!onTower) return;
    m_上次旋转角度 = turned.localEulerAngles().y;
    m_旋转惯性角速度 = 0;
}

// The hazard's body hides when the ball touches it; a continued run needs it back to end by it.
void 主逻辑::显示深渊() {
    SceneObject* hazard = m_当前深渊.ownerObject();
    if (!hazard) return;
    hazard->setActive(true);
    for (SceneObject* part : hazard->children()) part->setActive(true);
}
