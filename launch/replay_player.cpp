/*
 * Plays a recorded run back into a World and judges whether it came out the same. install sets up
 * the recorded screen size, stored values and clock, then hooks feed to the input, which queues
 * each recorded frame's events when the World reaches that frame. The run callbacks note what was
 * played, for finished, matches and verdict to hold against the record.
 */
#include "launch/replay_player.h"

#include <fmt/format.h>

#include "platform/core/world.h"
#include "platform/services/local_clock.h"
#include "platform/store/settings_store.h"

ReplayPlayer& ReplayPlayer::install(World& w, const ReplayRecord& r) {
    auto player = std::make_unique<ReplayPlayer>(w, r);
    // Taken before the World becomes the owner; the input feed below keeps using this reference,
    // so the service must stay installed while the feed is set.
    ReplayPlayer& p = *player;
    w.setService<RunObserver>(std::move(player));
    w.screen().setSize(r.width, r.height);
    for (const auto& [key, value] : r.stored) w.store().setInt(key, value);
    for (const auto& [key, value] : r.storedTexts) w.store().setString(key, value);
    w.setService<LocalClock>(std::make_unique<FrameLocalClock>(w, LocalDateTime{r.clockStart}));
    w.input().setFeed([&p](Input& in) { p.feed(in); });
    return p;
}

void ReplayPlayer::feed(Input& in) {
    // Comes before the early return, so it also happens on frames without recorded input.
    m_endings.see();
    const uint64_t frame = m_world.time().frameCount();
    while (m_next < m_record.input.size() && m_record.input[m_next].frame < frame) ++m_next;
    if (m_next >= m_record.input.size() || m_record.input[m_next].frame != frame) return;
    const ReplayFrame& f = m_record.input[m_next];
    // A width of 0 marks a frame without a change of size.
    if (f.width > 0) m_world.screen().setSize(f.width, f.height);
    for (const InputEvent& e : f.events) in.queue(e);
}

void ReplayPlayer::runStarted(int level, bool daily) {
    m_tracker.started(level, daily, uint32_t(m_world.time().frameCount()));
}

void ReplayPlayer::runEnded(RunOutcome outcome, int score) {
    if (m_tracker.ended(outcome, score, uint32_t(m_world.time().frameCount())))
        m_ending = m_endings.endingOf(outcome);
}

bool ReplayPlayer::finished() const {
    const uint64_t frame = m_world.time().frameCount();
    const auto& run = m_tracker.run();
    const bool ended = run && run->end && run->start >= m_record.startFrame;
    // A run that never ends would keep the replay going, so it stops kGraceFrames past the
    // recorded end. The cast makes the sum 64 bits wide.
    return (ended && frame >= m_record.endFrame) || frame > uint64_t(m_record.endFrame) + kGraceFrames;
}

bool ReplayPlayer::matches() const {
    const auto& run = m_tracker.run();
    // The start must match exactly here, while finished() also accepts a later one.
    return run && run->end && run->start == m_record.startFrame && *run->end == m_record.endFrame &&
           run->score == m_record.score && m_ending == m_record.ending && run->level == m_record.level &&
           run->daily == m_record.daily;
}

std::string ReplayPlayer::verdict() const {
    const auto& run = m_tracker.run();
    const std::string recorded = fmt::format("score {}, {}, frame {} of the run", m_record.score,
                                             endingName(m_record.ending), m_record.runFrames());
    std::string played = "the run did not end";
    if (run && run->end && run->start >= m_record.startFrame)
        played = fmt::format("score {}, {}, frame {} of the run", run->score, endingName(m_ending),
                             *run->end - run->start);
    return fmt::format("replay: level {}{}: {} (recorded: {}): {}", m_record.level,
                       m_record.daily ? " (the tower of the day)" : "", played, recorded,
                       matches() ? "the same" : "they differ");
}
