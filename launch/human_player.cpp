#include "launch/human_player.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ball/ball.h"
#include "game/controller.h"
#include "launch/options.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

using ring_view::Ring;
using ring_view::wrap180;

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kView = 3.0f;         // units above and below the ball the screen shows
constexpr int kTurnFrames = 6;        // frames over which the eye judges the turn
constexpr int kCoastFrames = 25;      // frames a tower may coast after the finger lifts
constexpr float kRestSpeed = 0.15f;   // units per second: slower than this, the ball sits still
constexpr float kRestReach = 0.06f;   // units: a ball this near a ring's top sits on it
constexpr float kPassSlack = 1.5f;    // degrees kept clear either side of the ball in a gap
constexpr float kTrapSlack = 2.5f;    // degrees kept from a trap
constexpr int kLookAhead = 90;        // frames ahead the player watches for a gap or a danger
constexpr int kDragMoveFrames = 8;    // frames a drag moves the finger
constexpr int kDragStillFrames = 7;   // frames it then holds still, so the tower does not coast
constexpr float kDragReach = 150.0f;  // degrees a drag turns the tower at most
constexpr float kTouchHeight = 0.2f;  // share of the screen's height where the thumb taps
constexpr int kSettleFrames = 4;      // frames after a release before the eye sees the ball move

enum class Under { nothing, plain, trap };

// What of a ring lies under (or over) the ball once it has turned for t more seconds: a trap
// within the slack, else plain ground under the ball's middle half, else nothing.
Under under(const Ring& r, float turn, float t, float ballHeading, float ballHalf) {
    bool plain = false;
    for (const auto& a : r.arcs) {
        const float off = std::abs(wrap180(a.middle + turn * t - ballHeading)) - a.half;
        if (a.trap && off < ballHalf + kTrapSlack) return Under::trap;
        if (!a.trap && off < ballHalf * 0.5f) plain = true;
    }
    return plain ? Under::plain : Under::nothing;
}

// Whether a ring leaves the ball's path clear at time t.
bool clear(const Ring& r, float turn, float t, float ballHeading, float ballHalf) {
    for (const auto& a : r.arcs)
        if (std::abs(wrap180(a.middle + turn * t - ballHeading)) - a.half < ballHalf + kPassSlack)
            return false;
    return true;
}

// Seconds after a jump at which the rising ball first reaches height d above its start, or none.
std::optional<float> riseTime(float d, float speed, float gravity) {
    if (d <= 0) return 0.0f;
    const float disc = speed * speed - 2 * gravity * d;
    if (disc < 0) return std::nullopt;
    return (speed - std::sqrt(disc)) / gravity;
}
}  // namespace

// A jump as the player pictures it from one view: the ring it sits on, the ring above, and when
// the ball would enter the gap, leave it and come down on the ring above, in seconds after the
// release.
struct HumanPlayer::Plan {
    const Ring* floor = nullptr;
    const Ring* above = nullptr;
    float enter = 0, leave = 0, land = 0;
    float turn = 0;  // degrees per second the rings turn
    float heading = 0, half = 0;

    // A jump released t seconds after the view passes the gap and lands on plain ground.
    [[nodiscard]] bool good(float t) const {
        for (float k : {0.0f, 0.5f, 1.0f})
            if (!clear(*above, turn, t + enter + (leave - enter) * k, heading, half)) return false;
        return under(*above, turn, t + land, heading, half) == Under::plain;
    }
    // The ring under the ball still bears it t seconds after the view, with no trap beside it.
    [[nodiscard]] bool bears(float t) const { return under(*floor, turn, t, heading, half) == Under::plain; }
};

const HumanPlayer::Seen* HumanPlayer::delayed(int framesBack) const {
    const int i = int(m_seen.size()) - 1 - kDelayFrames - framesBack;
    return i >= 0 ? &m_seen[size_t(i)] : nullptr;
}

// The tower's own turn, judged over frames the finger left it alone; while a drag or its coasting
// is in view the last such judgement stands.
float HumanPlayer::turnSeen() {
    const Seen* now = delayed();
    const Seen* before = delayed(kTurnFrames);
    if (!now || !before || !now->running || !before->running) return m_steadyTurn;
    for (int k = 0; k <= kTurnFrames; ++k)
        if (!delayed(k)->untouched) return m_steadyTurn;
    m_steadyTurn = wrap180(now->tower - before->tower) / (float(kTurnFrames) * kFrameTime);
    return m_steadyTurn;
}

void HumanPlayer::look(主逻辑& g) {
    ++m_frame;
    Seen s;
    s.running = !g.暂停 && g.m_当前难度配置;
    s.untouched = m_frame - (m_lastPress + m_lastHold) > kCoastFrames;
    if (s.running) {
        const Vec3 p = g.m_当前小球控制->transform().position();
        s.ballY = p.y;
        s.energy = g.m_跳跃能量;
        s.tower = ring_view::towerHeading(g);
        s.ballHeading = ring_view::heading(p);
        s.ballHalf = ring_view::ballHalfAngle(g);
        s.ballRadius = ring_view::ballRadius(g);
        s.rings = ring_view::ringsNear(g, p.y, kView);
    }
    m_seen.push_back(std::move(s));
    while (int(m_seen.size()) > kDelayFrames + kTurnFrames + 2) m_seen.pop_front();
}

void HumanPlayer::play() {
    const Seen* s = delayed();
    const Seen* before = delayed(1);
    if (!s || !before || !s->running || !before->running) return;
    // After a press the player waits to see what it did before deciding again.
    if (m_frame - m_lastPress < std::max(kTapGapFrames, m_lastHold + kDelayFrames + kSettleFrames)) return;
    if (s->energy < 1.0f) return;
    if (std::abs(s->ballY - before->ballY) / kFrameTime > kRestSpeed) return;  // in flight: wait

    Plan p;
    p.turn = turnSeen();
    p.heading = s->ballHeading;
    p.half = s->ballHalf;
    for (const Ring& r : s->rings) {
        if (!p.floor && std::abs(s->ballY - (r.y + r.slabHalf + s->ballRadius)) < kRestReach)
            p.floor = &r;
        else if (p.floor && r.y > p.floor->y + r.slabHalf) {
            p.above = &r;
            break;
        }
    }
    if (!p.floor || !p.above) return;
    const float speed = 小球控制::kJumpSpeed, gravity = -m_world.physics().gravity().y;
    const float start = s->ballY;
    const auto enter = riseTime(p.above->y - p.above->slabHalf - (start + s->ballRadius), speed, gravity);
    const auto leave = riseTime(p.above->y + p.above->slabHalf - (start - s->ballRadius), speed, gravity);
    if (!enter || !leave) return;  // one jump does not clear the ring above
    p.enter = *enter + kFrameTime;
    p.leave = *leave + kFrameTime;
    p.land = 2 * speed / gravity - *leave + kFrameTime;

    // Seconds from the view to a release made now.
    const float release = float(kDelayFrames + kTapHoldFrames) * kFrameTime;
    if (p.good(release)) {
        tap();
        return;
    }
    // Wait for a good moment while the ring under the ball bears it; drag when it will not.
    for (int k = 1; k < kLookAhead; ++k) {
        const float t = release + float(k) * kFrameTime;
        if (!p.bears(float(kDelayFrames + k) * kFrameTime)) break;
        if (p.good(t)) return;
    }
    const float dragRelease = float(kDelayFrames + kDragMoveFrames + kDragStillFrames) * kFrameTime;
    std::optional<float> best;
    for (float d = 0; d <= kDragReach && !best; d += 1.0f)
        for (float signed_ : {d, -d}) {
            Plan moved = p;
            moved.heading = p.heading - signed_;  // turning the rings by d is the ball moving by -d
            if (moved.bears(dragRelease) && moved.good(dragRelease)) {
                best = signed_;
                break;
            }
        }
    if (best) drag(*best);
}

void HumanPlayer::tap() {
    std::uniform_real_distribution<float> error(-kTapError, kTapError);
    const int hold = std::max(1, kTapHoldFrames + int(std::lround(error(m_random) / kFrameTime)));
    m_world.input().press(
        {float(m_world.screen().width()) * 0.5f, float(m_world.screen().height()) * kTouchHeight});
    m_dragLength = 0;
    m_lastPress = m_frame;
    m_lastHold = hold;
    holdFor(hold);
}

// The tower turns 400° for a drag across the whole screen, the other way round from the finger;
// a turn of the rings' headings by d degrees takes a finger travel of d / 400 of the width.
void HumanPlayer::drag(float degrees) {
    std::uniform_real_distribution<float> aim(-kDragError, kDragError);
    std::uniform_real_distribution<float> error(-kTapError, kTapError);
    const float width = float(m_world.screen().width());
    m_dragFrom = width * 0.5f;
    m_dragTo = m_dragFrom + (degrees + aim(m_random)) / 400.0f * width;
    m_dragFrames = kDragMoveFrames;
    m_dragLength = kDragMoveFrames + kDragStillFrames + int(std::lround(error(m_random) / kFrameTime));
    m_world.input().press({m_dragFrom, float(m_world.screen().height()) * kTouchHeight});
    m_lastPress = m_frame;
    m_lastHold = m_dragLength;
    holdFor(m_dragLength);
}

void HumanPlayer::whileHeld(int framesLeft) {
    if (m_dragLength == 0) return;
    const int done = m_dragLength - framesLeft + 1;
    const float share = std::min(1.0f, float(done) / float(m_dragFrames));
    m_world.input().move(
        {m_dragFrom + (m_dragTo - m_dragFrom) * share, float(m_world.screen().height()) * kTouchHeight});
}

std::unique_ptr<Autoplayer> makeAutoplayer(World& w, const Options& o) {
    if (o.humanPlayer) return std::make_unique<HumanPlayer>(w, o.seed);
    return std::make_unique<Autoplayer>(w);
}
