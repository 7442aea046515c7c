// game/session.h
// One launch of the game: the World with its settings store, the main scene, and then the window,
// a number of headless frames, or the autoplayer, with a printed summary.
#pragma once

#include <memory>
#include <string>

struct Options;
class World;

// Builds a World for a launch: store (SQLite in the data folder, or memory), screen size, seed,
// the registered scenes. The main scene is not loaded yet.
std::unique_ptr<World> makeGameWorld(const Options& o);
// Runs the launch the options ask for; returns the process exit code.
int runSession(const Options& o);
// One line describing the current tower: plates, decorations, gems and the visible window.
std::string towerSummary(World& w);
