// launch/human_player.h
// A player with human limits. It knows only what the screen shows (the ball, the rings in view and
// which of their segments are striped, the energy dial), and sees it 200 ms late; it taps with
// ±40 ms of timing error, at most six times a second, and drags with ±5° of error. Its plan is the
// one a beginner learns in a minute:
//   - tap when a gap above is coming over the ball, if the piece after the gap is not striped and
//     there is energy for the jump;
//   - when no such gap comes before the ring under the ball turns a gap or a trap under it, drag the
//     tower to bring the nearest good gap over the ball, and let go there (the release jumps).
// Between runs it goes through the menus as the perfect player does.
#pragma once

#include <deque>
#include <optional>
#include <random>
#include <vector>

#include "launch/autoplayer.h"
#include "launch/ring_view.h"

// What a person cannot do better than.
struct HumanLimits {
    int delayFrames = 12;    // 200 ms between the screen and the player's decision
    float tapError = 0.04f;  // seconds either way a release falls from its aim
    int tapGapFrames = 10;   // at most six presses a second
    float dragError = 5.0f;  // degrees either way a drag falls from its aim
};

class HumanPlayer : public Autoplayer {
public:
    HumanPlayer(World& w, unsigned seed, HumanLimits limits = {})
        : Autoplayer(w), m_random(seed), m_limits(limits) {}

    // One frame of what the screen showed.
    struct Seen {
        float ballY = 0;         // units
        float energy = 0;        // the energy dial
        float tower = 0;         // the tower's heading, degrees
        float ballHeading = 0;   // where the ball sits on the ring, degrees
        float ballHalf = 0;      // degrees the ball covers either side of its heading
        float ballRadius = 0;    // units
        bool running = false;    // a run was on screen, unpaused
        bool untouched = false;  // the finger had left the tower alone long enough to stop coasting
        std::vector<ring_view::Ring> rings;  // the rings in view, lowest first
    };

    static constexpr int kTapHoldFrames = 5;  // a tap's press lasts this long before the release

protected:
    void look(主逻辑& g) override;
    void play() override;

private:
    [[nodiscard]] const Seen* delayed(int framesBack = 0) const;
    [[nodiscard]] std::optional<float> turnSeen();  // degrees per second, from the delayed view
    void tap();
    void drag(float degrees);
    [[nodiscard]] int timingError();

    std::mt19937 m_random;
    HumanLimits m_limits;
    std::deque<Seen> m_seen;   // newest last
    int m_frame = 0;           // frames looked at
    int m_lastPress = -1000;   // frame of the last press
    int m_lastHold = 0;        // frames the last press was held
    float m_turn = 0;          // the tower's own turn last judged, degrees per second
    int m_turnJudged = -1000;  // frame it was judged
    float m_highest = -1e9f;   // the highest the ball has been seen in this run, units
    int m_climbedAt = 0;       // frame it was first seen there
};
