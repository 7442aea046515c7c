// launch/options.h
// The command line of the executable, parsed once. Unknown flags, bad or out-of-range numbers, a
// value flag followed by another flag and flags that need one not given are refused in one line;
// nothing is guessed.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Options {
    bool help = false;
    bool headless = false;            // no window even when a display is available
    int frames = 600;                 // headless: frames to run
    std::string dataDir;              // settings folder; empty for the default
    std::string assetsDir;            // asset folder; empty to look beside the executable
    unsigned seed = 1;                // random seed of the World
    bool play = false;                // start a run on the first frame, as the play control does
    bool autoplay = false;            // let the autoplayer play
    int runs = 1;                     // autoplay: runs to play
    std::string exportTexts;          // developer: write the static language table to this file and exit
    float failAfter = 0;              // developer: a run fails this many seconds in (0: never)
    bool runsGiven = false;           // --runs was on the command line (the window closes after them)
    std::optional<int> level;         // autoplay: level to play (1-based), stored before the run
    bool events = false;              // print the analytics outbox and exit
    int width = 1080, height = 1920;  // headless screen size in pixels
    bool sizeGiven = false;           // --size was on the command line (the window's size too)
    bool memoryStore = false;         // keep settings in memory only
    std::string screenshot;           // windowed: write the last of --frames frames to this PNG
    bool framesGiven = false;         // --frames was on the command line
};

// Parses argv; on a fault returns nullopt and sets error to one line naming the flag.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
[[nodiscard]] const char* usageText();
