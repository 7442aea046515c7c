// launch/analytics_setup.h
// Installs the analytics clients of a launch as World services: both write to one outbox, kept in
// the settings file when the store is the SQLite one, in memory otherwise.
#pragma once

class World;

void installAnalytics(World& w);
