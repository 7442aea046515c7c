// launch/run_ending.h
// How a failed run ended, as a player would tell it: a red segment touched, the ball dropped when
// the plate under it crumbled, or the hazard caught up with it. Told from where the ball is when
// the failure shows and how far it fell over the last second.
#pragma once

#include <array>

#include "launch/replay_record.h"
#include "platform/services/run_observer.h"

class 主逻辑;

// The ball's heights over the last second, so that a fall can be told from a catch.
class FallWatch {
public:
    static constexpr int kFrames = 60;  // frames of height the fall is judged over
    void see(float y);
    [[nodiscard]] float dropped(float y) const;  // how far below the last second's top y is

private:
    std::array<float, kFrames> m_heights{};
    int m_next = 0, m_seen = 0;
};

// The cause of the failure g shows now: Trap, Crumble or Hazard.
[[nodiscard]] ReplayEnding failureCause(主逻辑& g, const FallWatch& fall);

// Both together for a whole launch: told each frame, it names how the run that ends now ended.
class EndingWatch {
public:
    void see();  // the frame's ball height, when there is a ball
    [[nodiscard]] ReplayEnding endingOf(RunOutcome outcome) const;

private:
    FallWatch m_fall;
};
