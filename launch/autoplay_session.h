// launch/autoplay_session.h
// `towerhop --autoplay` headless: the autoplayer plays a series of runs from the menu, one line per
// run and a summary of how far they climbed, how many were won and how they ended.
#pragma once

struct Options;

// Plays o.runs runs headless (level o.level when given), printing one line per run and a summary.
// Returns the process exit code.
int runAutoplay(const Options& o);
