// launch/replay_player.h
// Plays a record again: a fresh World of the record's seed takes the record's screen, stored
// progress and local clock, and each game frame's input phase is fed the events the record holds for that
// frame instead of the pointer, keys and pads. The run that starts on the recorded frame is watched to its
// end, and compared with the record: its score, its ending and the frames it lasted.
#pragma once

#include <string>

#include "launch/replay_record.h"
#include "launch/run_ending.h"
#include "launch/run_tracker.h"
#include "platform/services/run_observer.h"

class World;

class ReplayPlayer final : public RunObserver {
public:
    static constexpr uint32_t kGraceFrames = 600;  // frames past the recorded end a run may go on

    // Prepares w, made with the record's seed and before its main scene loads, to play r; the
    // player lives as long as w, as its RunObserver.
    static ReplayPlayer& install(World& w, const ReplayRecord& r);

    ReplayPlayer(World& w, const ReplayRecord& r) : m_world(w), m_record(r) {}
    void runStarted(int level, bool daily) override;
    void runEnded(RunOutcome outcome, int score) override;
    void runContinued() override { m_tracker.continued(); }

    // The recorded run has been played to its end, or to kGraceFrames past it without one.
    [[nodiscard]] bool finished() const;
    // The played run ended as the recorded one did: same start, score, ending and last frame.
    [[nodiscard]] bool matches() const;
    // One line: the played run's score, ending and frames, the recorded ones, and the verdict.
    [[nodiscard]] std::string verdict() const;

private:
    void feed(Input& in);

    World& m_world;
    ReplayRecord m_record;
    size_t m_next = 0;  // the next recorded frame to feed
    RunTracker m_tracker;
    EndingWatch m_endings;
    ReplayEnding m_ending = ReplayEnding::Failed;  // the played run's, once it ended
};
