// The command line: what it refuses (one line, exit 2) and what it lets through, and the settings
// file that each kind of launch may touch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game/controller.h"
#include "launch/game_world.h"
#include "launch/options.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"

namespace fs = std::filesystem;

// Each row is a whole argument list that parseOptions must refuse by returning an empty result,
// with the reason left in the string passed in.
TEST(CommandLine, RefusesWhatItCannotDoAndSaysWhichFlag) {
    struct Case {
        std::vector<std::string> args;
        // Matched as a fragment of the message, so a row can quote only the part that matters,
        // such as "from 1 to 101, not '102'".
        const char* says;
    };
    // A flag standing where a value belongs is refused and not taken as the value, which is why
    // "--data-dir --memory-store" must name both. The "--runs" row comes again as "--runs=3", so
    // the tie to --autoplay holds in either spelling.
    for (const auto& c : std::vector<Case>{
             {{"--autoplay", "--level", "0"}, "--level takes a whole number from 1 to 101, not '0'"},
             {{"--autoplay", "--level", "102"}, "from 1 to 101, not '102'"},
             {{"--screenshot", "shot.png", "--headless"}, "--screenshot needs the window"},
             {{"--data-dir", "--memory-store"}, "--data-dir needs a value, not the flag '--memory-store'"},
             {{"--frames", "--play"}, "--frames needs a value, not the flag '--play'"},
             {{"--runs", "3"}, "--runs only means something with --autoplay"},
             {{"--level", "5"}, "--level only means something with --autoplay"},
             {{"--seed"}, "--seed needs a value"},
             {{"--frames="}, "--frames needs a value after '='"},
             {{"--headless=yes"}, "--headless takes no value, not 'yes'"},
             {{"--runs=3"}, "--runs only means something with --autoplay"},
             {{"--frames=ten"}, "--frames takes a whole number of at least 0, not 'ten'"},
             {{"--assets", "/nonexistent/towerhop-assets"},
              "'/nonexistent/towerhop-assets' holds no game assets"},
             {{"--assets=" + fs::temp_directory_path().string()}, "holds no game assets"},
             {{"--autoplay", "--player", "robot"}, "--player takes 'perfect' or 'human', not 'robot'"},
             {{"--player", "human"}, "--player only means something with --autoplay"},
             {{"--autoplay", "--resolution", "900"}, "--resolution takes 720 or 1080, not '900'"},
             {{"--resolution", "720"}, "--resolution is for a run that keeps no progress"},
             {{"--replay", "a.thr", "--autoplay"}, "--autoplay cannot go with --replay"},
             {{"--record", "a.thr", "--replay", "b.thr"}, "--record cannot go with --replay"},
             {{"--fps", "30"}, "--fps only means something with --replay"},
             {{"--replay", "a.thr", "--fps", "50"}, "--fps takes 30, 60 or 120, not '50'"},
             {{"--record"}, "--record needs a value"},
         }) {
        // Fresh for each row, so the text of an earlier refusal can't satisfy the search below.
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(CommandLine, TakesTheFlagsItCanDo) {
    // Levels 1 and 101 are the ends of the range whose neighbours 0 and 102 are refused above.
    // "--level" before "--autoplay" must pass too, so whether a flag has its partner can't depend
    // on their order. --resolution passes with either --autoplay or --memory-store, though it is
    // refused alone.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--autoplay", "--level", "101", "--runs", "2"},
             {"--level", "1", "--autoplay"},
             {"--autoplay", "--player", "human", "--level", "2"},
             {"--data-dir", "some folder", "--frames", "0"},
             {"--screenshot", "shot.png", "--frames", "5"},
             {"--assets", TOWERHOP_SOURCE_ASSETS},
             {"--version"},
             {"--licenses"},
             {"--autoplay", "--runs", "3", "--resolution", "720"},
             {"--resolution", "1080", "--memory-store"},
             {"--autoplay", "--runs", "2", "--record", "runs.thr"},
             {"--replay", "best:3", "--headless", "--fps", "120"},
         }) {
        std::string error;
        EXPECT_TRUE(parseOptions(args, error)) << args[0] << ": " << error;
    }
}

// "--flag=value" means what "--flag value" does, for every flag that takes a value.
TEST(CommandLine, AValueMayFollowItsFlagAfterAnEqualsSign) {
    std::string error;
    // The --assets argument is joined from two adjacent literals, so TOWERHOP_SOURCE_ASSETS has to
    // be a string literal itself.
    const auto o =
        parseOptions({"--frames=10", "--seed=7", "--data-dir=a folder=b", "--size=540x960", "--autoplay",
                      "--runs=3", "--level=42", "--screenshot=shot.png", "--export-texts=texts.txt",
                      "--fail-after=2", "--assets=" TOWERHOP_SOURCE_ASSETS, "--resolution=720"},
                     error);
    // Stops the test here on a refusal, since the lines below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frames, 10);
    EXPECT_TRUE(o->framesGiven);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->dataDir, "a folder=b");  // only the first '=' parts flag from value
    EXPECT_EQ(std::pair(o->width, o->height), std::pair(540, 960));
    EXPECT_TRUE(o->sizeGiven);
    EXPECT_EQ(o->runs, 3);
    EXPECT_TRUE(o->runsGiven);
    EXPECT_EQ(o->level, 42);
    EXPECT_EQ(o->screenshot, "shot.png");
    EXPECT_EQ(o->exportTexts, "texts.txt");
    EXPECT_EQ(o->failAfter, 2.0f);
    EXPECT_EQ(o->assetsDir, TOWERHOP_SOURCE_ASSETS);
    EXPECT_EQ(o->resolution, 720);
}

// The executable itself: one line on the terminal and exit code 2, before any World is made.
TEST(CommandLine, TheGameRefusesInOneLineWithExitTwo) {
    for (const std::string flags :
         {"--runs 3", "--autoplay --level 102", "--data-dir --memory-store",
          "--screenshot shot.png --frames 1", "--assets /nonexistent/towerhop-assets", "--headless=yes"}) {
        // The shell splits the flags at their spaces. 2>&1 folds the error stream into the pipe,
        // so the line count below covers both streams.
        const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(TOWERHOP_BINARY) + " " +
                                flags + " --data-dir /nonexistent/towerhop-refused 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        // A line longer than 511 characters arrives in pieces; appending them keeps the count of
        // newlines right.
        std::array<char, 512> buf{};
        while (fgets(buf.data(), int(buf.size()), p)) out += buf.data();
        // pclose gives a wait status, not the exit code, hence WEXITSTATUS below.
        const int status = pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), 2) << flags << "\n" << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << flags << "\n" << out;
        EXPECT_FALSE(fs::exists("/nonexistent/towerhop-refused"));
    }
}

// Launches that keep nothing touch nothing: the autoplayer and --memory-store create no file, and
// --events only reads (a damaged file stays where it is, as it is).
TEST(LaunchStore, ModesThatKeepNothingTouchNothing) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("towerhop-modes-" + std::to_string(getpid()));
    fs::remove_all(dir);
    // Takes a plain function pointer, so the lambdas passed in must capture nothing.
    auto launch = [&](void (*set)(Options&)) {
        Options o;
        // The folder is set before the mode, so each launch has a place it could write to, and
        // leaving it untouched means something.
        o.dataDir = dir.string();
        set(o);
        auto w = makeGameWorld(o);
        // A mode that kept progress would have this value to save.
        w->store().setInt("当前金币", 5);
        // The world goes before the folder is checked, so a write made on closing would show as
        // well. The static instance outlives the world and is cleared so that the next launch
        // doesn't begin with it.
        w.reset();
        主逻辑::m_唯一实例.reset();
    };
    launch([](Options& o) { o.autoplay = true; });
    launch([](Options& o) { o.memoryStore = true; });
    launch([](Options& o) { o.events = true; });
    EXPECT_FALSE(fs::exists(dir)) << "not even the folder is made";

    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the launch reads it.
    std::ofstream(dir / "settings.db", std::ios::binary) << "a damaged settings file";
    launch([](Options& o) { o.events = true; });
    std::ifstream in(dir / "settings.db", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a damaged settings file");
    // Counts the folder's entries: settings.db alone, with no backup or side file next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
    fs::remove_all(dir);
}
