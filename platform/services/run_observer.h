// platform/services/run_observer.h
// What the launch hears of the game's runs: when one starts, how it ends, and when a failed one
// goes on after all (a continue). The game tells it, when the launch set one; a launch that keeps
// replays listens. Telling it changes nothing in the game.
#pragma once

enum class RunOutcome { Won, Failed };

class RunObserver {
public:
    virtual ~RunObserver() = default;
    // 1-based level, and whether it is the tower of the day; the run is built, its frames follow.
    virtual void runStarted(int level, bool daily) = 0;
    virtual void runEnded(RunOutcome outcome, int score) = 0;
    virtual void runContinued() = 0;  // play goes on (after a failure, a continue; after a pause, nothing)
};
