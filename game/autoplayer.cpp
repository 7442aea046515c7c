#include "game/autoplayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "ball/ball.h"
#include "game/controller.h"
#include "game/keys.h"
#include "game/session.h"
#include "platform/app/options.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_element.h"
#include "tower/plate.h"

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kRunCapSeconds = 600.0f;  // a run that lasts this long is ended by the harness
constexpr float kRestartWait = 1.5f;      // seconds the player looks at the failure panel
constexpr float kHalfSegment = 15.0f;     // half the angle of one segment, degrees
constexpr float kBallMargin = 8.0f;       // the ball's own half width on the ring (7.4), and a little slack
constexpr float kLookAhead = 0.4f;        // seconds of turning a jump has to survive
constexpr float kBoostSpeed = 1.9f;       // below this upward speed a second tap carries the ball on

[[nodiscard]] float wrap180(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}
[[nodiscard]] float heading(Vec3 v) {
    return std::atan2(v.z, v.x) * math::kRadToDeg;
}

// One visible segment as the eye reads it: its height, where on the ring it points, and its colour.
struct Segment {
    float y;
    float angle;
    bool trap;
};

[[nodiscard]] Vec3 centroid(const Mesh& m) {
    static std::unordered_map<const Mesh*, Vec3> cache;
    auto it = cache.find(&m);
    if (it != cache.end()) return it->second;
    Vec3 c(0);
    for (const auto& p : m.positions) c += p;
    if (!m.positions.empty()) c /= float(m.positions.size());
    return cache[&m] = c;
}

void readPlate(const SceneObject& plate, std::vector<Segment>& out) {
    for (auto* s : plate.children()) {
        if (!s->activeInHierarchy()) continue;
        const bool trap = s->compareTag("层板陷阱");
        if (!trap && !s->compareTag("层板")) continue;
        auto* r = s->getComponent<MeshRenderer>();
        if (!r || !r->mesh) continue;
        const Vec3 dir = s->transform().rotation() * centroid(*r->mesh);
        if (std::abs(dir.x) + std::abs(dir.z) < 0.5f) continue;  // a disc, not a ring segment
        out.push_back({s->transform().position().y, heading(dir), trap});
    }
}

[[nodiscard]] std::vector<Segment> visibleSegments(主逻辑& g) {
    std::vector<Segment> out;
    for (const auto& p : g.m_生成层板列表)
        if (auto* o = p.ownerObject(); o && o->activeInHierarchy()) readPlate(*o, out);
    return out;
}

// The height of the nearest layer of segments above (up) or at and below (!up) y; NaN when none.
[[nodiscard]] float nearestLayer(const std::vector<Segment>& segs, float y, bool up) {
    float best = NAN;
    for (const auto& s : segs) {
        const bool ok = up ? s.y > y + 0.05f : s.y <= y + 0.05f;
        if (ok && (std::isnan(best) || (up ? s.y < best : s.y > best))) best = s.y;
    }
    return best;
}

// What the ring at height layerY puts over the ball's heading within the coming seconds.
struct Cover {
    bool plain = false, trap = false;
};
[[nodiscard]] Cover coverAt(const std::vector<Segment>& segs, float layerY, float ballHeading, float turn,
                            float from, float to) {
    Cover c;
    for (const auto& s : segs) {
        if (std::abs(s.y - layerY) > 0.05f) continue;
        for (float t = from; t <= to + 1e-4f; t += 0.05f) {
            if (std::abs(wrap180(s.angle + turn * t - ballHeading)) < kHalfSegment + kBallMargin) {
                (s.trap ? c.trap : c.plain) = true;
                break;
            }
        }
    }
    return c;
}

bool clickNamed(World& w, const char* name) {
    SceneObject* o = w.find(name);
    auto* b = o ? o->getComponent<Button>() : nullptr;
    if (!b) return false;
    b->click();
    return true;
}
}  // namespace

void Autoplayer::act() {
    主逻辑* g = 主逻辑::m_唯一实例.get();
    if (!g) return;
    if (m_pressed) {  // a tap is a press and, a frame later, a release
        m_world.input().release();
        m_pressed = false;
        return;
    }
    if (g->暂停) {
        restartWhenReady();
    } else {
        m_pausedSince = -1;
        play();
    }
}

void Autoplayer::restartWhenReady() {
    const float now = m_world.time().time();
    if (m_pausedSince < 0) m_pausedSince = now;
    if (now - m_pausedSince < kRestartWait) return;
    主逻辑& g = *主逻辑::m_唯一实例;
    const bool failed = g.m_失败界面 && g.m_失败界面->isShown();
    if (clickNamed(m_world, failed ? "重新开始按钮" : "开始游戏按钮")) m_pausedSince = -1;
}

void Autoplayer::play() {
    主逻辑& g = *主逻辑::m_唯一实例;
    const float angle = heading(g.m_大圆柱->transform().rotation() * Vec3(1, 0, 0));
    m_turnPerSecond = wrap180(angle - m_lastTowerAngle) / kFrameTime;
    m_lastTowerAngle = angle;
    if (g.m_跳跃能量 >= 1.0f && wantsJump()) {
        m_world.input().press({540, 400});
        m_pressed = true;
    }
}

// Jump into a clear gap when the ball is resting or near the top of its flight; jump away from a
// trap turning under the ball unless a trap waits above.
bool Autoplayer::wantsJump() {
    主逻辑& g = *主逻辑::m_唯一实例;
    const 小球控制& ball = *g.m_当前小球控制;
    const Vec3 p = ball.transform().position();
    const float vy = ball.object().getComponent<Rigidbody>()->velocity().y;
    const float h = heading(p);
    const auto segs = visibleSegments(g);
    const float above = nearestLayer(segs, p.y, true);
    const Cover up = std::isnan(above) ? Cover{} : coverAt(segs, above, h, m_turnPerSecond, 0, kLookAhead);
    const bool clear = !up.plain && !up.trap;
    if (clear && (vy <= 0.3f || (vy < kBoostSpeed && p.y < above + 0.3f))) return true;
    const float below = nearestLayer(segs, p.y, false);
    if (std::isnan(below) || std::abs(vy) > 0.3f || up.trap) return false;
    return coverAt(segs, below, h, m_turnPerSecond, 0.05f, 0.3f).trap;
}

namespace {
struct RunResult {
    int score, record, crumbled, gems, coins;
    float seconds;
    bool capped;
};

// Steps until the running game pauses in failure (or the cap), the autoplayer acting each frame.
RunResult playOneRun(World& w, Autoplayer& bot) {
    主逻辑& g = *主逻辑::m_唯一实例;
    while (g.暂停) {  // the start: through the overlay's play control
        bot.act();
        w.step(kFrameTime);
    }
    const float start = w.time().time();
    bool capped = false;
    while (!g.暂停) {
        if (w.time().time() - start > kRunCapSeconds) {
            capped = true;
            g.暂停游戏();
            break;
        }
        bot.act();
        w.step(kFrameTime);
    }
    return {g.m_本次最高得分,
            g.m_最高得分,
            g.m_本次破碎数,
            g.m_本次宝石数,
            g.m_金币,
            w.time().time() - g.m_本次开始时间,
            capped};
}
}  // namespace

int runAutoplay(const Options& given) {
    Options o = given;
    o.memoryStore = true;  // the autoplayer never touches the player's own progress
    auto w = makeGameWorld(o);
    if (o.level) w->store().setInt(存档键::当前关卡, std::clamp(*o.level, 1, 101) - 1);
    w->loadScene("main");
    w->step(kFrameTime);
    Autoplayer bot(*w);
    int best = 0;
    long total = 0;
    for (int i = 0; i < o.runs; ++i) {
        const RunResult r = playOneRun(*w, bot);
        best = std::max(best, r.score);
        total += r.score;
        std::printf("run %d: score %d, record %d, %.1f s, %d plates crumbled, %d gems, %d coins%s\n", i + 1,
                    r.score, r.record, r.seconds, r.crumbled, r.gems, r.coins,
                    r.capped ? " (stopped at the time cap)" : "");
    }
    std::printf("autoplay: %d runs, mean score %.1f, best %d\n", o.runs,
                o.runs > 0 ? double(total) / double(o.runs) : 0.0, best);
    return 0;
}
