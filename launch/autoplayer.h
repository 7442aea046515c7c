// launch/autoplayer.h
// A player made of code: it sees what a player sees (the plates above and below the ball as the
// tower turns, which segments are traps, the jump energy) and acts only through the pointer and the
// on-screen controls. It plays runs one after another and reports each.
//
// Every frame it plans: it reads the rings near the ball, predicts them turning at the rate it saw
// over the last frame, simulates the ball's vertical flight for a set of candidate tap sequences
// over the next second or two, and taps now when the best sequence starts with a tap now. A ball at
// rest with no tap planned also jumps when the gap above is good now, and when the ring under it
// will drop it or turn a trap under it first, it drags a good gap over itself and lets go there.
#pragma once

#include <memory>
#include <string>

class World;
class 主逻辑;
struct Options;

// Decides, frame by frame, when to tap. Between runs it goes the way a player does: from the
// failure panel back to the menu, opens one tab there, and starts the next run from the menu's play
// control, every step a tap on the control's place on the screen.
class Autoplayer {
public:
    explicit Autoplayer(World& w) : m_world(w) {}
    virtual ~Autoplayer() = default;
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;
    // Looks at the scene after a frame and queues the input for the next one.
    void act();
    [[nodiscard]] int runsStarted() const { return m_runsStarted; }
    // Game time it has waited on the same paused screen, seconds (a stuck menu shows here).
    [[nodiscard]] float pausedFor() const;

protected:
    // One running frame of play: decides whether to press now. The perfect player plans here.
    virtual void play();
    // Every frame, running or not, before anything else: what the player takes in of the screen.
    virtual void look(主逻辑&) {}
    // Presses low on the screen, clear of every control, as a thumb taps, and holds the finger
    // down for this many frames from now, after which it lifts.
    void pressFor(int frames);
    // Presses there and slides the finger over moveFrames so that the tower's heading turns by
    // the given degrees, then holds it still until it lifts after holdFrames in all: held still
    // long enough, the tower does not coast on after the release.
    void dragFor(float degrees, int moveFrames, int holdFrames);
    [[nodiscard]] float turnPerSecond() const { return m_turnPerSecond; }

    World& m_world;

private:
    void restartWhenReady();
    void throughTheMenu();
    void watchTower(主逻辑& g);
    void slide();                       // a frame of the drag under way
    bool tapControl(const char* name);  // a tap on the visible control of that name, if any

    float m_lastTowerAngle = 0;  // degrees, the tower's heading seen last frame
    float m_turnPerSecond = 0;   // degrees per second the tower was seen turning
    bool m_seenTower = false;    // the tower's heading was read on the previous running frame
    float m_pausedSince = -1;    // game time the failure was first seen, -1 while running
    int m_freeFrames = 0;        // frames in a row the tower has been seen turning on its own
    int m_holdLeft = 0;          // frames the finger stays down before it lifts
    int m_runsStarted = 0;       // runs started from the menu's play control
    int m_menuStep = 0;          // 0: open a tab, 1: back to the play tab, 2: press play
    float m_nextTap = 0;         // game time before which it does not tap the menus again
    float m_dragFrom = 0;        // pointer x where the drag under way began, pixels
    float m_dragTo = 0;          // pointer x where it ends
    int m_dragMove = 0;          // frames the drag under way slides; 0: a tap, no drag
    int m_held = 0;              // frames the finger has been down
};

// The player the options ask for: the perfect one, or the one with human limits.
[[nodiscard]] std::unique_ptr<Autoplayer> makeAutoplayer(World& w, const Options& o);
