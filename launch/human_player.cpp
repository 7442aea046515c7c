#include "launch/human_player.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ball/ball.h"
#include "game/controller.h"
#include "launch/jump_sight.h"
#include "launch/options.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

using ring_view::wrap180;

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kView = 3.0f;     // units above and below the ball the screen shows
constexpr int kTurnFrames = 6;    // frames over which the eye judges the turn
constexpr int kTurnTrusted = 60;  // frames a judgement of the turn is trusted without a new look
constexpr int kCoastFrames = 25;
constexpr int kPatienceFrames = 900;  // frames without a new height before the player takes chances      //
                                      // frames a tower may coast after the finger lifts
constexpr float kRestSpeed = 0.15f;   // units per second: slower than this, the ball sits still
constexpr int kLookAhead = 90;        // frames ahead the player watches for a gap or a danger
constexpr int kDragMoveFrames = 8;    // frames a drag moves the finger
constexpr int kDragStillFrames = 7;   // frames it then holds still, so the tower does not coast
constexpr float kDragReach = 150.0f;  // degrees a drag turns the tower at most
constexpr int kSettleFrames = 4;      // frames after a release before the eye sees the ball move
}  // namespace

const HumanPlayer::Seen* HumanPlayer::delayed(int framesBack) const {
    const int i = int(m_seen.size()) - 1 - m_limits.delayFrames - framesBack;
    return i >= 0 ? &m_seen[size_t(i)] : nullptr;
}

// The tower's own turn, judged over frames the finger left it alone. While a drag or its coasting
// is in view the last judgement stands for a while; after that the player watches the tower again,
// since it may have changed its way meanwhile.
std::optional<float> HumanPlayer::turnSeen() {
    const Seen* now = delayed();
    const Seen* before = delayed(kTurnFrames);
    bool fresh = now && before && now->running && before->running;
    for (int k = 0; fresh && k <= kTurnFrames; ++k) fresh = delayed(k)->untouched;
    if (fresh) {
        m_turn = wrap180(now->tower - before->tower) / (float(kTurnFrames) * kFrameTime);
        m_turnJudged = m_frame;
    }
    if (m_frame - m_turnJudged > kTurnTrusted) return std::nullopt;
    return m_turn;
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
    if (!s.running || s.ballY > m_highest + 0.1f) {
        m_highest = s.running ? s.ballY : -1e9f;
        m_climbedAt = m_frame;
    }
    m_seen.push_back(std::move(s));
    while (int(m_seen.size()) > m_limits.delayFrames + kTurnFrames + 2) m_seen.pop_front();
}

void HumanPlayer::play() {
    const Seen* s = delayed();
    const Seen* before = delayed(1);
    if (!s || !before || !s->running || !before->running) return;
    // After a press the player waits to see what it did before deciding again.
    if (m_frame - m_lastPress <
        std::max(m_limits.tapGapFrames, m_lastHold + m_limits.delayFrames + kSettleFrames))
        return;
    if (s->energy < 1.0f) return;
    if (std::abs(s->ballY - before->ballY) / kFrameTime > kRestSpeed) return;  // in flight: wait

    const auto turn = turnSeen();
    if (!turn) return;  // the player watches the tower turn again before judging a jump
    const auto sight = JumpSight::of(s->rings, s->ballY, s->ballRadius, s->ballHeading, s->ballHalf, *turn,
                                     小球控制::kJumpSpeed, -m_world.physics().gravity().y);
    if (!sight) return;
    // Seconds from the view to a release made now.
    const float release = float(m_limits.delayFrames + kTapHoldFrames) * kFrameTime;
    // A player stuck low for long grows impatient and jumps through any gap that lets it by.
    const bool impatient = m_frame - m_climbedAt > kPatienceFrames;
    if (sight->good(release) || (impatient && sight->passes(release))) {
        tap();
        return;
    }
    // Wait for a good moment while the ring under the ball bears it; drag when it will not.
    for (int k = 1; k < kLookAhead; ++k) {
        if (!sight->bears(float(m_limits.delayFrames + k) * kFrameTime)) break;
        if (sight->good(release + float(k) * kFrameTime)) return;
    }
    const float dragRelease = float(m_limits.delayFrames + kDragMoveFrames + kDragStillFrames) * kFrameTime;
    if (const auto drag = sight->turnFor(dragRelease, kDragReach)) this->drag(*drag);
}

void HumanPlayer::tap() {
    const int hold = std::max(1, kTapHoldFrames + timingError());
    m_lastPress = m_frame;
    m_lastHold = hold;
    pressFor(hold);
}

void HumanPlayer::drag(float degrees) {
    std::uniform_real_distribution<float> aim(-m_limits.dragError, m_limits.dragError);
    const int hold = kDragMoveFrames + kDragStillFrames + timingError();
    m_lastPress = m_frame;
    m_lastHold = hold;
    dragFor(degrees + aim(m_random), kDragMoveFrames, hold);
}

// Frames a release falls early (negative) or late.
int HumanPlayer::timingError() {
    std::uniform_real_distribution<float> error(-m_limits.tapError, m_limits.tapError);
    return int(std::lround(error(m_random) / kFrameTime));
}

std::unique_ptr<Autoplayer> makeAutoplayer(World& w, const Options& o) {
    if (o.humanPlayer) return std::make_unique<HumanPlayer>(w, o.seed);
    return std::make_unique<Autoplayer>(w);
}
