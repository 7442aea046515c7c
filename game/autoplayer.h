// game/autoplayer.h
// A player made of code: it sees what a player sees (the plates above and below the ball as the
// tower turns, which segments are traps, the jump energy) and acts only through the pointer and the
// on-screen controls. It plays runs one after another and reports each.
#pragma once

#include <string>

struct Options;
class World;

// Decides, frame by frame, when to tap.
class Autoplayer {
public:
    explicit Autoplayer(World& w) : m_world(w) {}
    // Looks at the scene after a frame and queues the input for the next one.
    void act();

private:
    void play();
    void restartWhenReady();
    [[nodiscard]] bool wantsJump();

    World& m_world;
    float m_lastTowerAngle = 0;  // degrees, the tower's heading seen last frame
    float m_turnPerSecond = 0;   // degrees per second the tower was seen turning
    bool m_pressed = false;      // a press is down, to be released next frame
    float m_pausedSince = -1;    // game time the failure was first seen, -1 while running
};

// Plays o.runs runs headless (level o.level when given), printing one line per run and a summary.
// Returns the process exit code.
int runAutoplay(const Options& o);
