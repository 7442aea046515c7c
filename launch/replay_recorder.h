// launch/replay_recorder.h
// Records the launch so that each of its runs can be played again: the seed, the screen and the
// stored progress it started with, the input every game frame applied, and each run's start and
// end. The launch's local clock follows its frames from the moment it started (FrameLocalClock),
// so that the timed gift reads the same times when it is played again. At every run's end it hands the
// finished record to the launch (to keep it with the progress or write it to a file); a continued run hands
// it again when it ends once more.
#pragma once

#include <functional>
#include <string>

#include "launch/replay_record.h"
#include "launch/run_ending.h"
#include "launch/run_tracker.h"
#include "platform/services/run_observer.h"

class World;

class ReplayRecorder final : public RunObserver {
public:
    using OnRun = std::function<void(const ReplayRecord&)>;
    // Starts recording w's launch: call before its main scene loads, so that the stored progress
    // read is what the launch starts with. The recorder lives as long as w, as its RunObserver.
    static ReplayRecorder& install(World& w, std::string version, uint32_t seed, OnRun onRun);

    ReplayRecorder(World& w, std::string version, uint32_t seed, OnRun onRun);
    void runStarted(int level, bool daily) override;
    void runEnded(RunOutcome outcome, int score) override;
    void runContinued() override { m_tracker.continued(); }
    [[nodiscard]] const ReplayRecord& launch() const { return m_launch; }

private:
    void watch(std::span<const InputEvent> events);

    World& m_world;
    ReplayRecord m_launch;  // the launch so far: its start and its input
    RunTracker m_tracker;
    EndingWatch m_endings;
    int m_screen[2] = {0, 0};  // the screen's size in pixels as last recorded
    OnRun m_onRun;
};

// The stored progress a launch starts with, as a record keeps it: every number the game reads
// that is not 0, and every text that is not empty.
std::vector<std::pair<std::string, int>> storedProgress(World& w);
std::vector<std::pair<std::string, std::string>> storedTexts(World& w);
