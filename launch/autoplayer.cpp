#include "launch/autoplayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <vector>

#include "ball/ball.h"
#include "game/controller.h"
#include "game/scene_names.h"
#include "launch/jump_sight.h"
#include "launch/ring_view.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_element.h"
#include "tower/plate.h"
#include "ui/tab_manager.h"

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kRestartWait = 1.5f;  // seconds the player looks at the failure panel
constexpr float kTapGap = 0.4f;       // seconds between two taps on the menus, for their animations

// What the eye knows of the ball and the rings.
constexpr float kNear = 3.5f;  // rings this far above or below the ball are read, units

// A tap is a press held for a few frames, as a finger does: the drag control reads a press as a
// drag, and one held this long ends with no turn left to coast on. While the finger is down the drag
// holds the tower still; the ball jumps on the release, and flies at the jump speed from the next
// frame's physics step.
constexpr int kHoldFrames = 7;
constexpr int kJumpDelay = kHoldFrames + 1;  // frames from the press to the first step at jump speed

// The plan: presses over the next second, flights followed to their landing.
constexpr int kDecideSteps = 66;  // frames within which presses are planned
constexpr int kSimSteps = 200;    // frames a flight is followed at most
constexpr int kFirstTaps[] = {0, 1, 2, 3, 5, 7, 9, 12, 15, 19, 24, 30, 37, 45, 54, 64};  // frames from now
constexpr int kNextTaps[] = {10, 13, 16, 19, 22, 25, 29};  // frames from one press to the next
constexpr int kMaxTaps = 3;
constexpr int kChainLimit = 22;  // a three-tap chain only when its first tap is this soon

// Slack, in degrees, on top of the ball's own half angle: plain segments are passed with a little
// room, traps with more; a segment supports the ball once it overlaps it by a little.
constexpr float kPlainSlack = 1.5f;
constexpr float kTrapSlack = 3.5f;
constexpr float kSupportOverlap = 0.5f;

constexpr float kLayerValue = 100;  // a plan's worth per unit of height it ends at
constexpr float kTapCost = 3;       // per tap: energy is scarce
constexpr float kMarginValue = 0.6f;
constexpr float kMarginCap = 8;     // degrees of room worth having
constexpr float kPatience = 0.02f;  // per frame a first tap is put off, between equal plans
constexpr float kDead = -1e6f;

// A drag that saves a doomed ball: the finger slides, then holds still so the tower does not coast.
constexpr int kDragMoveFrames = 8;
constexpr int kDragStillFrames = 7;
constexpr float kDragReach = 150.0f;  // degrees a drag turns the tower at most
constexpr float kRestSpeed = 0.3f;    // units per second: slower than this, the ball sits still

using ring_view::Arc;
using ring_view::heading;
using ring_view::Ring;
using ring_view::wrap180;

// The room, per frame ahead, between the ball and the nearest plain and trap segment of a ring
// (negative: they overlap), as the ring turns at the rate seen.
struct Room {
    float plain, trap;
};

// The scene near the ball as predicted for the frames ahead.
class Forecast {
public:
    void read(主逻辑& g, float ballY, float ballHeading, float turnPerSecond) {
        m_ballRadius = ring_view::ballRadius(g);
        m_ballHalfAngle = ring_view::ballHalfAngle(g);
        m_rings = ring_view::ringsNear(g, ballY, kNear);
        m_floor = -1e9f;
        if (g.m_当前深渊.ownerObject())
            m_floor = ring_view::hazardTop(g) + 主逻辑::kHazardClimb * float(kSimSteps) * kFrameTime;
        if (!m_rings.empty()) m_floor = std::max(m_floor, m_rings.front().y - 1.5f);
        m_room.assign(m_rings.size() * (kSimSteps + 1), {});
        for (size_t r = 0; r < m_rings.size(); ++r)
            for (int u = 0; u <= kSimSteps; ++u)
                m_room[r * (kSimSteps + 1) + size_t(u)] =
                    roomAt(m_rings[r], ballHeading, turnPerSecond * kFrameTime * float(u));
    }
    [[nodiscard]] float ballRadius() const { return m_ballRadius; }
    [[nodiscard]] float ballHalfAngle() const { return m_ballHalfAngle; }
    [[nodiscard]] float slabHalf(size_t r) const { return m_rings[r].slabHalf; }
    [[nodiscard]] size_t rings() const { return m_rings.size(); }
    [[nodiscard]] float y(size_t r) const { return m_rings[r].y; }
    // The room once the tower has turned for u more frames.
    [[nodiscard]] Room room(size_t r, int u) const { return m_room[r * (kSimSteps + 1) + size_t(u)]; }
    [[nodiscard]] float floor() const { return m_floor; }
    [[nodiscard]] const std::vector<Ring>& ringList() const { return m_rings; }

private:
    [[nodiscard]] Room roomAt(const Ring& ring, float ballHeading, float turned) const {
        Room room{1e9f, 1e9f};
        for (const auto& a : ring.arcs) {
            const float gap = std::abs(wrap180(a.middle + turned - ballHeading)) - a.half - m_ballHalfAngle;
            float& slot = a.trap ? room.trap : room.plain;
            slot = std::min(slot, gap);
        }
        return room;
    }
    std::vector<Ring> m_rings;  // by height, lowest first
    std::vector<Room> m_room;   // ring-major, per frame of turning ahead
    float m_floor = 0;          // below this the ball meets the hazard or nothing at all
    float m_ballRadius = 0;     // units
    float m_ballHalfAngle = 0;  // degrees the ball covers either side of its heading on the ring
};

// The ball as the plan flies it.
struct Flight {
    float y = 0, vy = 0, energy = 0;
    int rest = -1;       // ring it rests on, -1 in the air
    int turned = 0;      // frames the tower has turned since now
    int heldUntil = -1;  // the finger holds the tower still before this frame
    int jumpAt = -1;     // frame whose step first flies at jump speed
    bool dead = false;
    float margin = kMarginCap;  // the least room met while passing a ring, degrees
};

// A ring blocks the ball at frame k when a segment reaches into its path; a trap kills.
enum class Touch { none, plain, trap };
[[nodiscard]] Touch touch(Room room, bool support) {
    if (room.trap < kTrapSlack) return Touch::trap;
    if (room.plain < (support ? -kSupportOverlap : kPlainSlack)) return Touch::plain;
    return Touch::none;
}

class Planner {
public:
    // The flight as the game flies it: the world's gravity (units/s², downwards) and the speed a
    // jump gives (units/s).
    Planner(const Forecast& f, float cap, float gravity, float jumpSpeed)
        : m_f(f), m_cap(cap), m_gravity(gravity), m_jumpSpeed(jumpSpeed) {}

    // The plan's first press, in frames from now (-1: none), given the ball as seen.
    [[nodiscard]] int firstTap(Flight start) {
        settle(start);
        int bestTap = -1;
        float best = rollout(start, 0, 0);
        for (int t : kFirstTaps) {
            if (t >= kDecideSteps) break;
            const int depth = t <= kChainLimit ? kMaxTaps : kMaxTaps - 1;
            const float v = branch(start, t, depth) + kPatience * float(t);
            if (v > best) {
                best = v;
                bestTap = t;
            }
        }
        m_best = best;
        return bestTap;
    }
    // Every plan of the last call ends dead: no tap sequence saves the ball where it is.
    [[nodiscard]] bool doomed() const { return m_best <= kDead / 2; }

private:
    // The best of the plans that tap at frame t and then perhaps again.
    [[nodiscard]] float branch(Flight s, int t, int depth) {
        for (int k = 0; k < t && !s.dead; ++k) step(s, k);
        if (s.dead) return kDead;
        press(s, t);
        return rollout(s, t, depth - 1) - kTapCost;
    }

    static void press(Flight& s, int k) {
        s.heldUntil = k + kHoldFrames;
        s.jumpAt = k + kJumpDelay;
    }

    // Flies on from frame k0 (a tap's frame) without a further tap, and branches into a next tap at
    // each of the offsets from k0 while taps are left; the best of them.
    [[nodiscard]] float rollout(Flight s, int k0, int tapsLeft) {
        float best = kDead;
        size_t next = 0;
        for (int k = k0; k < kSimSteps && !s.dead; ++k) {
            for (; tapsLeft > 0 && next < std::size(kNextTaps) && k0 + kNextTaps[next] == k; ++next) {
                if (k >= kDecideSteps) continue;
                Flight b = s;
                press(b, k);
                best = std::max(best, rollout(b, k, tapsLeft - 1) - kTapCost);
            }
            if (s.rest >= 0 && k >= kDecideSteps && k > s.jumpAt) break;
            step(s, k);
        }
        return std::max(best, value(s));
    }

    // The ball at rest on a ring is given to that ring; otherwise it flies.
    void settle(Flight& s) const {
        if (std::abs(s.vy) > 0.3f) return;
        for (size_t r = 0; r < m_f.rings(); ++r)
            if (std::abs(s.y - (m_f.y(r) + m_f.slabHalf(r) + m_f.ballRadius())) < 0.06f &&
                touch(m_f.room(r, 0), true) != Touch::none)
                s.rest = int(r);
    }

    void step(Flight& s, int k) const {
        if (k == s.jumpAt) {
            if (s.energy < 1.0f) {
                s.dead = true;  // a press with nothing to jump with: no plan worth having
                return;
            }
            s.energy -= 1.0f;
            s.vy = m_jumpSpeed;
            s.rest = -1;
        }
        s.energy = std::min(m_cap, s.energy + kFrameTime);
        if (k >= s.heldUntil) ++s.turned;
        const int u = std::min(s.turned, kSimSteps);
        if (s.rest >= 0) {
            const Touch t = touch(m_f.room(size_t(s.rest), u), true);
            if (t == Touch::trap) s.dead = true;
            if (t != Touch::none) return;
            s.rest = -1;
            s.vy = 0;
        }
        s.vy -= m_gravity * kFrameTime;
        const float y0 = s.y, y1 = s.y + s.vy * kFrameTime;
        s.y = y1;
        for (size_t r = 0; r < m_f.rings(); ++r) {
            const float top = m_f.y(r) + m_f.slabHalf(r), bottom = m_f.y(r) - m_f.slabHalf(r);
            const float radius = m_f.ballRadius();
            const Room room = m_f.room(r, u);
            if (s.vy < 0 && y0 - radius >= top - 0.02f && y1 - radius < top) {  // landing
                const Touch t = touch(room, true);
                if (t == Touch::trap) s.dead = true;
                if (t != Touch::none) {
                    s.y = top + radius;
                    s.vy = 0;
                    s.rest = int(r);
                    return;
                }
            } else if (s.vy > 0 && y0 + radius <= bottom + 0.02f && y1 + radius > bottom) {  // a bump
                const Touch t = touch(room, false);
                if (t == Touch::trap) s.dead = true;
                if (t != Touch::none) {
                    s.y = bottom - radius;
                    s.vy = 0;
                    return;
                }
            }
            if (y1 + radius > bottom && y1 - radius < top) {  // inside the ring's gap
                if (touch(room, false) != Touch::none) {
                    s.dead = true;  // a segment turning into the ball from the side
                    return;
                }
                s.margin = std::min(s.margin, std::min(room.plain - kPlainSlack, room.trap - kTrapSlack));
            }
        }
        if (s.y < m_f.floor()) s.dead = true;
    }

    [[nodiscard]] float value(const Flight& s) const {
        if (s.dead) return kDead;
        return kLayerValue * s.y + kMarginValue * std::clamp(s.margin, 0.0f, kMarginCap);
    }

    const Forecast& m_f;
    float m_cap;
    float m_gravity;    // units/s², downwards
    float m_jumpSpeed;  // units/s
    float m_best = 0;   // the worth of the best plan found last
};

// What a ball at rest does when the plan has no tap for now: a jump the sight finds good now, a
// wait while the ring still bears it and a good moment comes, else a drag that brings a good gap
// over it (unless the plan has a tap coming that saves it).
struct Move {
    enum Kind { none, tap, drag } kind = none;
    float turn = 0;  // degrees the drag turns the rings' headings
};
Move atRest(const JumpSight& sight, bool planned) {
    const float release = float(kHoldFrames + 1) * kFrameTime;
    if (sight.good(release)) return {Move::tap};
    if (planned) return {};
    for (int k = 1; k < kDecideSteps; ++k) {
        if (!sight.bears(float(k) * kFrameTime)) break;
        if (sight.good(release + float(k) * kFrameTime)) return {};
    }
    if (const auto turn = sight.turnFor(float(kDragMoveFrames + kDragStillFrames) * kFrameTime, kDragReach))
        return {Move::drag, *turn};
    return {};
}

}  // namespace

void Autoplayer::act() {
    主逻辑* g = 主逻辑::m_唯一实例.get();
    if (!g) return;
    watchTower(*g);
    look(*g);
    if (m_holdLeft > 0) {  // the finger is down; it lifts after the hold
        slide();
        if (--m_holdLeft == 0 || g->暂停) {
            m_world.input().release();
            m_holdLeft = 0;
        }
        return;
    }
    if (g->暂停) {
        restartWhenReady();
    } else {
        m_pausedSince = -1;
        play();
    }
}

namespace {
constexpr float kTouchHeight = 0.2f;  // share of the screen's height where the thumb touches
}  // namespace

void Autoplayer::pressFor(int frames) {
    m_world.input().press(
        {float(m_world.screen().width()) * 0.5f, float(m_world.screen().height()) * kTouchHeight});
    m_dragMove = 0;
    m_held = 0;
    m_holdLeft = frames;
}

// The tower turns 400° for a drag across the whole screen, the other way round from the finger;
// the rings' headings turn by d degrees for a finger travel of d / 400 of the width.
void Autoplayer::dragFor(float degrees, int moveFrames, int holdFrames) {
    pressFor(holdFrames);
    const float width = float(m_world.screen().width());
    m_dragFrom = width * 0.5f;
    m_dragTo = m_dragFrom + degrees / 400.0f * width;
    m_dragMove = std::max(1, moveFrames);
}

void Autoplayer::slide() {
    ++m_held;
    if (m_dragMove == 0) return;
    const float share = std::min(1.0f, float(m_held) / float(m_dragMove));
    m_world.input().move(
        {m_dragFrom + (m_dragTo - m_dragFrom) * share, float(m_world.screen().height()) * kTouchHeight});
}

float Autoplayer::pausedFor() const {
    return m_pausedSince < 0 ? 0.0f : m_world.time().time() - m_pausedSince;
}

bool Autoplayer::tapControl(const char* name) {
    const Vec2 screen{float(m_world.screen().width()), float(m_world.screen().height())};
    const auto placed = UiLayout::visible(m_world, screen);
    const UiPlaced* c = UiLayout::find(placed, name);
    if (!c || UiLayout::controlOf(UiLayout::topAt(placed, c->rect.centre())) != c->object) return false;
    m_world.input().tap(c->rect.centre());
    return true;
}

void Autoplayer::restartWhenReady() {
    const float now = m_world.time().time();
    if (m_pausedSince < 0) m_pausedSince = now;
    if (now - m_pausedSince < kRestartWait || now < m_nextTap) return;
    m_nextTap = now + kTapGap;
    主逻辑& g = *主逻辑::m_唯一实例;
    if (g.m_过关界面 && g.m_过关界面->isShown()) {  // a won level: back to the menu, as after a failure
        tapControl(场景物体::过关菜单按钮);
        m_menuStep = 0;
        return;
    }
    if (g.m_失败界面 && g.m_失败界面->isShown()) {
        tapControl(场景物体::返回菜单按钮);
        m_menuStep = 0;
        return;
    }
    if (tapControl(场景物体::暂停菜单按钮)) return;
    throughTheMenu();
}

// One tab between runs (the settings and the shop in turn), then the play tab and its play control.
void Autoplayer::throughTheMenu() {
    constexpr const char* kTabs[] = {场景物体::设置标签, 场景物体::商店标签};
    switch (m_menuStep) {
        case 0:
            if (m_runsStarted == 0 || tapControl(kTabs[m_runsStarted % 2])) m_menuStep = 1;
            break;
        case 1:
            if (tapControl(场景物体::开始标签)) m_menuStep = 2;
            break;
        default:
            if (tapControl(场景物体::开始游戏按钮)) {
                m_menuStep = 0;
                ++m_runsStarted;
            }
            break;
    }
}

// The turn rate from one frame to the next, read only across frames the finger left the tower free.
void Autoplayer::watchTower(主逻辑& g) {
    const float angle = ring_view::towerHeading(g);
    const bool free = !g.暂停 && m_holdLeft == 0;
    if (free && m_freeFrames > 0) m_turnPerSecond = wrap180(angle - m_lastTowerAngle) / kFrameTime;
    m_freeFrames = free ? m_freeFrames + 1 : 0;
    m_lastTowerAngle = angle;
}

void Autoplayer::play() {
    主逻辑& g = *主逻辑::m_唯一实例;

    const 小球控制& ball = *g.m_当前小球控制;
    const Vec3 p = ball.transform().position();
    Flight start;
    start.y = p.y;
    start.vy = ball.object().getComponent<Rigidbody>()->velocity().y;
    start.energy = g.m_跳跃能量;
    Forecast f;
    f.read(g, p.y, heading(p), m_turnPerSecond);
    Planner plan(f, g.m_能量上限 * g.m_能量上限倍增, -m_world.physics().gravity().y, 小球控制::kJumpSpeed);
    const int tap = plan.firstTap(start);
    if (tap == 0 && g.m_跳跃能量 >= 1.0f - kFrameTime * kHoldFrames) {
        pressFor(kHoldFrames);
        return;
    }
    if (std::abs(start.vy) >= kRestSpeed || g.m_跳跃能量 < 1.0f) return;
    const auto sight = JumpSight::of(f.ringList(), p.y, f.ballRadius(), heading(p), f.ballHalfAngle(),
                                     m_turnPerSecond, 小球控制::kJumpSpeed, -m_world.physics().gravity().y);
    if (!sight) return;
    const Move move = atRest(*sight, tap > 0 && !plan.doomed());
    if (move.kind == Move::tap) pressFor(kHoldFrames);
    if (move.kind == Move::drag) dragFor(move.turn, kDragMoveFrames, kDragMoveFrames + kDragStillFrames);
}
