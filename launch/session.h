// launch/session.h
// One launch of the game: the World with its settings store, the main scene, and then the window,
// a number of headless frames, or the autoplayer, with a printed summary.
#pragma once

#include <string>

struct Options;
class World;

// Runs the launch the options ask for; returns the process exit code.
int runSession(const Options& o);
// Whether a window system is there to open a window on.
[[nodiscard]] bool hasDisplay();
// One line describing the current tower: plates, decorations, gems and the visible window.
std::string towerSummary(World& w);
