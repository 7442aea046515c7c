// platform/app/app_identity.h
// The names under which the outside world sees the game, given to the engine by the executable so
// that the engine layer itself names no product.
#pragma once

#include <string>

struct AppIdentity {
    std::string title;       // the window's title bar
    std::string dataFolder;  // the player's data folder, by name, under $XDG_DATA_HOME
};
