// launch/replay_keeper.h
// The last and the best run of each level kept with the progress, as replays. A record whose
// encoding is over kMostBytes is not kept (a long launch of many runs carries them all): one line
// says so and the stored ones stay as they were.
#pragma once

#include <optional>
#include <string>

#include "launch/replay_record.h"

class SettingsStore;
class Log;

namespace replay_keeper {
inline constexpr size_t kMostBytes = 64 * 1024;

// Keeps r (unless it is the tower of the day, whose layout is not its level's) as its level's last run, and
// as its best when it beats the kept best (a higher score, or the same in fewer frames; a kept one that
// cannot be read is beaten by any).
void keep(SettingsStore& store, Log& log, const ReplayRecord& r);
// The kept replay's bytes of a level (1-based), the best or the last; nullopt when none is kept.
[[nodiscard]] std::optional<std::string> kept(SettingsStore& store, int level, bool best);
}  // namespace replay_keeper
