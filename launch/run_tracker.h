// launch/run_tracker.h
// The current run as the launch hears of it, with the game frame of its start and of its end. A
// failed run that goes on (a continue) is open again until it ends once more; a run abandoned for
// the menu is simply replaced by the next one.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/services/run_observer.h"

class RunTracker {
public:
    struct Run {
        int level = 0;                // 1-based
        bool daily = false;           // the tower of the day
        uint32_t start = 0;           // frame it started in
        std::optional<uint32_t> end;  // frame it ended in, while ended
        RunOutcome outcome = RunOutcome::Failed;
        int score = 0;
    };

    void started(int level, bool daily, uint32_t frame) {
        m_run = Run{level, daily, frame, std::nullopt, RunOutcome::Failed, 0};
    }
    // True when this is the end of an open run (a second failure presentation of one run is not).
    bool ended(RunOutcome outcome, int score, uint32_t frame) {
        if (!m_run || m_run->end) return false;
        m_run->end = frame;
        m_run->outcome = outcome;
        m_run->score = score;
        return true;
    }
    void continued() {
        if (m_run && m_run->end && m_run->outcome == RunOutcome::Failed) m_run->end.reset();
    }
    [[nodiscard]] const std::optional<Run>& run() const { return m_run; }

private:
    std::optional<Run> m_run;
};
