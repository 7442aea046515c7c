#include "launch/jump_sight.h"

#include <cmath>

using ring_view::Ring;
using ring_view::wrap180;

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;  // the jump speed applies from the next physics step
constexpr float kPassSlack = 1.5f;          // degrees kept clear either side of the ball in a gap
constexpr float kTrapSlack = 2.5f;          // degrees kept from a trap
constexpr float kRestReach = 0.06f;         // units: a ball this near a ring's top sits on it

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

std::optional<JumpSight> JumpSight::of(const std::vector<Ring>& rings, float ballY, float ballRadius,
                                       float heading, float half, float turn, float jumpSpeed,
                                       float gravity) {
    JumpSight j;
    j.turn = turn;
    j.heading = heading;
    j.half = half;
    for (const Ring& r : rings) {
        if (!j.floor && std::abs(ballY - (r.y + r.slabHalf + ballRadius)) < kRestReach) {
            j.floor = &r;
        } else if (j.floor && r.y > j.floor->y + r.slabHalf) {
            j.above = &r;
            break;
        }
    }
    if (!j.floor || !j.above) return std::nullopt;
    const auto enter = riseTime(j.above->y - j.above->slabHalf - (ballY + ballRadius), jumpSpeed, gravity);
    const auto leave = riseTime(j.above->y + j.above->slabHalf - (ballY - ballRadius), jumpSpeed, gravity);
    if (!enter || !leave) return std::nullopt;  // one jump does not clear the ring above
    j.enter = *enter + kFrameTime;
    j.leave = *leave + kFrameTime;
    j.land = 2 * jumpSpeed / gravity - *leave + kFrameTime;
    return j;
}

bool JumpSight::passes(float t) const {
    for (float k : {0.0f, 0.5f, 1.0f})
        if (!clear(*above, turn, t + enter + (leave - enter) * k, heading, half)) return false;
    return true;
}

bool JumpSight::good(float t) const {
    return passes(t) && under(*above, turn, t + land, heading, half) == Under::plain;
}

bool JumpSight::bears(float t) const {
    return under(*floor, turn, t, heading, half) == Under::plain;
}

// The ring under the ball slides under it all the way of a drag: a trap passing under it ends the
// run, and a gap drops it onto the gap's far edge, which flings it up against the ring above.
bool JumpSight::slidesSafely(float t, float turned) const {
    constexpr int kSteps = 16;
    for (int k = 0; k <= kSteps; ++k) {
        const float part = turned * float(k) / float(kSteps);
        const Under below = under(*floor, turn, t, heading - part, half);
        if (below == Under::trap) return false;
        if (below == Under::nothing && under(*above, turn, t, heading - part, half) == Under::trap)
            return false;
    }
    return true;
}

std::optional<float> JumpSight::turnFor(float t, float reach) const {
    for (float d = 0; d <= reach; d += 1.0f)
        for (float turned : {d, -d}) {
            JumpSight moved = *this;
            moved.heading = heading - turned;  // turning the rings by d is the ball moving by -d
            if (moved.bears(t) && moved.good(t) && slidesSafely(t, turned)) return turned;
        }
    return std::nullopt;
}
