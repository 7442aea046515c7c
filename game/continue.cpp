// A continued run that can go on: after a failure by crumbling or the hazard the ball may be falling
// with nothing below it, so a continue puts it back on a standing plate, turns the tower so that a
// plain segment is under it, and gives it a short safe moment in which traps and the hazard spare it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ball/ball.h"
#include "game/controller.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "tower/plate.h"

namespace {
constexpr float kSafeSeconds = 2.0f;      // the safe moment after a continue
constexpr float kHazardMargin = 3.0f;     // layers a continued ball keeps above the hazard
constexpr float kBallRest = 0.1f + 0.2f;  // half a plate plus the ball's radius, units
constexpr const char* kPlainTag = "层板";

[[nodiscard]] float heading(Vec3 v) {
    return std::atan2(v.z, v.x) * math::kRadToDeg;
}
[[nodiscard]] float wrap180(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

// A plain segment as seen on the ring: where its middle points and how wide it is, in degrees.
struct Arc {
    float middle = 0, half = 0;
};

[[nodiscard]] bool arcOf(const SceneObject& segment, Arc& out) {
    auto* r = segment.getComponent<MeshRenderer>();
    if (!r || !r->mesh || r->mesh->positions.empty()) return false;
    Vec3 c(0);
    for (const auto& p : r->mesh->positions) c += Vec3(p.x, 0, p.z);
    c /= float(r->mesh->positions.size());
    if (glm::length(c) < 0.2f) return false;  // a disc, not a ring segment
    const Vec3 mid = glm::normalize(c);
    const float local = heading(mid);
    for (const auto& p : r->mesh->positions)
        if (std::abs(p.x) + std::abs(p.z) > 0.1f)
            out.half = std::max(out.half, std::abs(wrap180(heading(p) - local)));
    out.middle = heading(segment.transform().rotation() * mid);
    return true;
}

// The widest plain segment of a plate.
[[nodiscard]] bool widestPlain(const SceneObject& plate, Arc& best) {
    bool found = false;
    for (const SceneObject* s : plate.children()) {
        Arc a;
        if (!s->activeInHierarchy() || !s->compareTag(kPlainTag) || !arcOf(*s, a)) continue;
        if (!found || a.half > best.half) best = a;
        found = true;
    }
    return found;
}
}  // namespace

bool 主逻辑::安全时刻中() const {
    return time().time() < m_安全时刻截止;
}

void 主逻辑::续局落位() {
    小球控制& ball = *m_当前小球控制;
    const Vec3 at = ball.transform().position();
    const float hazardTop =
        m_当前深渊 ? m_当前深渊->transform().position().y + kHazardMargin * m_层高 : -1e9f;
    层控制* chosen = nullptr;
    Arc arc;
    for (const auto& p : m_生成层板列表) {
        层控制* plate = p.get();
        if (!plate || plate == m_当前深渊.get() || !plate->object().activeInHierarchy()) continue;
        if (plate->object().parent() != m_大圆柱.get()) continue;  // broken: debris now
        const float y = plate->transform().position().y;
        Arc a;
        if (y < hazardTop || !widestPlain(plate->object(), a)) continue;
        if (!chosen || std::abs(y - at.y) < std::abs(chosen->transform().position().y - at.y)) {
            chosen = plate;
            arc = a;
        }
    }
    m_安全时刻截止 = time().time() + kSafeSeconds;
    if (!chosen) {
        log().info("continue: no standing plate to put the ball on");
        return;
    }
    // Turn the tower so that the middle of the plain segment is under the ball.
    Transform& tower = m_大圆柱->transform();
    const float turn = wrap180(heading(at) - arc.middle);
    tower.rotate(Vec3(0, turn, 0), Space::World);
    Arc after;
    if (widestPlain(chosen->object(), after) && std::abs(wrap180(heading(at) - after.middle)) > 1.0f)
        tower.rotate(Vec3(0, -2 * turn, 0), Space::World);  // the axis turns the other way
    m_上次旋转角度 = tower.localEulerAngles().y;
    m_旋转惯性角速度 = 0;
    ball.transform().setPosition(Vec3(at.x, chosen->transform().position().y + kBallRest + 0.05f, at.z));
    if (auto* body = ball.object().getComponent<Rigidbody>()) body->setVelocity(Vec3(0, 0, 0));
}
