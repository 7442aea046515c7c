// launch/replay_session.h
// Replays at the launch: every launch records its runs (the last and best of each level kept with
// the progress, each also written to --record's file), and `towerhop --replay R` plays one back.
#pragma once

#include <string>

struct Options;
class World;

// Starts recording the runs of w's launch, before its main scene loads.
void recordRuns(World& w, const Options& o);
// Plays o.replay headless or in the window and prints the verdict; returns the process exit code.
int runReplay(const Options& o);
// The game's version a replay must have been made by to be played.
[[nodiscard]] std::string replayVersion();
