// launch/jump_sight.h
// A jump as a player pictures it from one view of the screen: the ring the ball sits on, the ring
// above, when the ball would enter the gap above, leave it and come down on that ring, and whether
// the rings, turning as they were seen to turn, let it through and bear it. Both autoplayers judge
// their jumps and drags by it.
#pragma once

#include <optional>
#include <vector>

#include "launch/ring_view.h"

struct JumpSight {
    const ring_view::Ring* floor = nullptr;  // the ring the ball sits on
    const ring_view::Ring* above = nullptr;  // the next ring up
    float enter = 0, leave = 0, land = 0;    // seconds after a release: into the gap, out, down
    float turn = 0;                          // degrees per second the rings turn
    float heading = 0, half = 0;             // the ball's place on the ring and its half width

    // The ball as seen resting on a ring, with a ring above that one jump clears; none otherwise.
    [[nodiscard]] static std::optional<JumpSight> of(const std::vector<ring_view::Ring>& rings, float ballY,
                                                     float ballRadius, float heading, float half, float turn,
                                                     float jumpSpeed, float gravity);
    // A jump released t seconds after the view passes the gap and lands on plain ground.
    [[nodiscard]] bool good(float t) const;
    // A jump released t seconds after the view passes the gap, wherever it comes down.
    [[nodiscard]] bool passes(float t) const;
    // The ring under the ball still bears it t seconds after the view, with no trap beside it.
    [[nodiscard]] bool bears(float t) const;
    // The smallest turn of the rings' headings (degrees, either way, at most reach) after which a
    // jump released t seconds after the view is good and the ball is still borne then.
    [[nodiscard]] std::optional<float> turnFor(float t, float reach) const;

private:
    [[nodiscard]] bool slidesSafely(float t, float turned) const;
};
