// launch/options.h
// The command line of the executable, parsed once. A value follows its flag as the next argument
// or after '=' (--frames=10). Unknown flags, bad or out-of-range numbers, a value flag followed by
// another flag, a value given to a flag that takes none, flags that need one not given and an
// --assets folder without the game's assets are refused in one line; nothing is guessed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool help = false;
    bool version = false;             // print the game's name and version and exit
    bool licenses = false;            // print the notices of the third-party works and exit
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
    bool humanPlayer = false;         // autoplay: the player with human limits, not the perfect one
    bool events = false;              // print the analytics outbox and exit
    int width = 1080, height = 1920;  // headless screen size in pixels
    bool sizeGiven = false;           // --size was on the command line (the window's size too)
    bool memoryStore = false;         // keep settings in memory only
    std::string screenshot;           // windowed: write the last of --frames frames to this PNG
    bool force = false;               // --screenshot may replace an existing file
    bool framesGiven = false;         // --frames was on the command line
    int resolution = 0;               // the 3D target's width for a run that keeps nothing (0: not given)
    std::string record;               // write each run's replay here as it ends (so the last run's stays)
    std::string replay;               // play this replay: a file, or best:N / last:N of the kept ones
    int fps = 60;                     // --replay headless: the drawn frame rate the game's frames follow
};

// Parses argv; on a fault returns nullopt and sets error to one line naming the flag.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
[[nodiscard]] const char* usageText();
[[nodiscard]] const char* versionText();  // "towerhop 1.0.1" and a line end
// The folders where the third-party notice (THIRD-PARTY) may be, in order: beside the executable
// (the build tree), then the install prefix's share/towerhop/ above it.
[[nodiscard]] std::vector<std::filesystem::path> noticeCandidates(const std::filesystem::path& exeDir);
