// launch/identity.h
// The game's window title and data folder, as the executable passes them to the engine.
#pragma once

#include "platform/app/app_identity.h"

inline const AppIdentity kTowerhopIdentity{.title = "Tower Hop", .dataFolder = "towerhop"};
