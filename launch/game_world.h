// launch/game_world.h
// The World of one launch, before its main scene loads.
#pragma once

#include <memory>

struct Options;
class World;

// Builds a World for a launch: store (SQLite in the data folder, read-only for --events; memory for
// --memory-store and the autoplayer), screen size, seed,
// the registered scenes. The main scene is not loaded yet.
std::unique_ptr<World> makeGameWorld(const Options& o);
