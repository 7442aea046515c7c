/*
 * Turns the argument list into an Options, or into one line of error text. A single left-to-right
 * pass names each flag, lets its branch fetch and check a value, and stops at the first fault.
 * Rules between flags wait until the pass is over, so the order of the flags does not matter to
 * them. The texts for help and version and the folders of the third-party notice are here too, for
 * main to print from.
 */
#include "launch/options.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "launch/asset_location.h"
#include "tower/difficulty.h"

#ifndef TOWERHOP_VERSION
#error "the build sets TOWERHOP_VERSION, the one version of the game"
#endif

namespace {
// Both the upper bound of --level and the number printed in the usage text come from this, so the
// two agree.
constexpr int kLevels = kHighestLevel + 1;  // the level chooser's range, 1-based

// Looks at the start of the argument only. A value such as -5 is not taken for a flag, so "--seed
// -5" gets as far as the range check and its clearer message.
bool looksLikeFlag(const std::string& s) {
    return s.rfind("--", 0) == 0 || s == "-h";
}

// Flags that mean nothing without another one, and asks no launch can answer.
bool consistent(const Options& o, const std::vector<std::string>& flags, std::string& error) {
    // Asks for the flag as typed, not for the option's value: "--runs 1" equals the default, and
    // o.runs alone could not show that it was given.
    auto given = [&](const char* flag) { return std::find(flags.begin(), flags.end(), flag) != flags.end(); };
    for (const char* flag : {"--runs", "--level", "--player"})
        if (given(flag) && !o.autoplay) {
            error = std::string(flag) + " only means something with --autoplay";
            return false;
        }
    // A chosen width is stored like the settings tab's choice, so it is kept only where nothing is.
    if (o.resolution && !o.autoplay && !o.memoryStore) {
        // A resolution of 0 means not given, and the parser accepts only 720 and 1080, so the
        // field itself can serve as the test here.
        error = "--resolution is for a run that keeps no progress: give it with --autoplay or --memory-store";
        return false;
    }
    if (!o.replay.empty())
        for (const char* flag :
             {"--autoplay", "--play", "--record", "--events", "--export-texts", "--fail-after"})
            if (given(flag)) {
                error = std::string(flag) + " cannot go with --replay, which plays the recorded input alone";
                return false;
            }
    // The field holds 60 whether or not the flag was given, so the list of given flags is searched
    // instead.
    if (given("--fps") && o.replay.empty()) {
        error = "--fps only means something with --replay";
        return false;
    }
    if (!o.screenshot.empty() && o.headless) {
        error = "--screenshot needs the window, and --headless asks for none";
        return false;
    }
    // Checked while parsing, so main reports a wrong folder as a bad command line before any
    // session starts. An empty assetsDir means the default places and is not checked here.
    std::string looked;
    if (!o.assetsDir.empty() && !findAssetFolder({}, o.assetsDir, looked)) {
        error = "--assets: '" + o.assetsDir + "' holds no game assets (no static_texts.txt)";
        return false;
    }
    return true;
}

// True only when the whole text is one int. from_chars takes no leading space or plus sign, fails
// on empty text and on overflow, and stops at the first other character, so comparing p with end
// refuses "10x". That case has already written 10 to out, so out means nothing after a false.
bool toInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}
}  // namespace

// The text is joined at run time because of the level count. The string is static so that the
// returned pointer stays valid after the call.
const char* usageText() {
    static const std::string text =
        "usage: towerhop [flags]\n"
        "  --help              show this text\n"
        "  --version           show the game's version\n"
        "  --licenses          show the notices of the third-party works the game uses\n"
        "  --headless          run without a window (the default when no display is available)\n"
        "  --frames N          run N frames, then print a summary (headless default 600; the window\n"
        "                      runs until closed unless given)\n"
        "  --play              start a run on the first frame, as the play control does\n"
        "  --autoplay          let the autoplayer play through the pointer input\n"
        "  --runs N            with --autoplay: play N runs, one line each, then a summary\n"
        "  --level L           with --autoplay: play level L (1 to " +
        std::to_string(kLevels) +
        ")\n"
        "  --player P          with --autoplay: 'perfect' (the default) plans every tap; 'human'\n"
        "                      sees 200 ms late, taps and drags with a person's errors\n"
        "  --resolution W      with --autoplay or --memory-store: draw the 3D scene W wide (720 or\n"
        "                      1080), as the settings tab's choice does, whatever the frames cost\n"
        "  --seed S            random seed (default 1)\n"
        "  --data-dir DIR      folder of the settings file (default $XDG_DATA_HOME/towerhop)\n"
        "  --assets DIR        folder of the game's assets (default: beside the executable, or the\n"
        "                      install prefix's share/towerhop)\n"
        "  --memory-store      keep settings in memory only, touching no file\n"
        "  --size WxH          screen size in pixels (default 1080x1920; the window opens at 540x960)\n"
        "  --screenshot FILE   in the window: after --frames frames, save the last one as PNG and exit\n"
        "  --force             let --screenshot replace an existing file (never one behind a link)\n"
        "  --events            print the analytics outbox and exit\n"
        "  --export-texts FILE developer: write the static language table to FILE and exit\n"
        "  --fail-after S      developer: every run (and every continue) fails S seconds in, as\n"
        "                      the failure animation does\n"
        "  --record FILE       write each run's replay to FILE as the run ends (FILE keeps the last\n"
        "                      run of the launch); the last and best run of each level are kept\n"
        "                      with the progress either way\n"
        "  --replay R          play a replay, in the window or with --headless: R is a file, or\n"
        "                      best:N or last:N for the kept run of level N; prints the score, the\n"
        "                      ending and the frame it ended on against the recorded ones, and\n"
        "                      exits 1 when they differ or the replay is refused\n"
        "  --fps N             with --replay --headless: the drawn frame rate the game's fixed\n"
        "                      1/60 s frames are paced by (30, 60 or 120; default 60)\n"
        "A flag's value may also follow an '=': --frames=10.\n";
    return text.c_str();
}

// The literals are joined by the compiler, so TOWERHOP_VERSION has to be defined as a quoted
// string. The line end is part of the text because main prints it with fputs, which adds none.
const char* versionText() {
    return "towerhop " TOWERHOP_VERSION "\n";
}

// For an executable in /usr/bin the second folder is /usr/share/towerhop. The caller tries them in
// this order and prints the first notice it can open.
std::vector<std::filesystem::path> noticeCandidates(const std::filesystem::path& exeDir) {
    return {exeDir, exeDir.parent_path() / "share" / "towerhop"};
}

// A flag given twice keeps its last value, as each branch simply overwrites the field. On nullopt
// error holds the reason, and the half-filled Options is dropped.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    std::vector<std::string> flags;  // the flags given, without their values
    for (size_t i = 0; i < args.size(); ++i) {
        // "--frames=10" is "--frames" with "10"; only a flag that takes a value may have one.
        const size_t eq = args[i].rfind("--", 0) == 0 ? args[i].find('=') : std::string::npos;
        // Without an '=' eq is npos and substr keeps the whole argument. The split is at the first
        // '=', so --assets=a=b carries the value a=b.
        const std::string a = args[i].substr(0, eq);
        const std::optional<std::string> attached =
            eq == std::string::npos ? std::nullopt : std::optional(args[i].substr(eq + 1));
        // Set by value() below and read after the branches, where it tells a flag that used its
        // attached value from one that has no use for it.
        bool took = false;  // the flag took a value
        flags.push_back(a);
        // Fetches the current flag's value, or sets error and returns nullptr. Call it once per
        // flag: the separate form moves i on, so a second call would swallow the next argument.
        // The pointer may lead into attached, which lives for this turn of the loop only. A value
        // that starts with "--" can still be given after '='.
        auto value = [&](const char* flag) -> const std::string* {
            took = true;
            if (attached) {
                if (attached->empty()) error = std::string(flag) + " needs a value after '='";
                return attached->empty() ? nullptr : &*attached;
            }
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            // "--data-dir --memory-store" forgot the folder; taking the flag as one would hide that.
            if (looksLikeFlag(args[i + 1])) {
                error = std::string(flag) + " needs a value, not the flag '" + args[i + 1] + "'";
                return nullptr;
            }
            // Moving i here makes the loop's own step pass over the value, which would otherwise
            // be read as a flag.
            return &args[++i];
        };
        // Reads a value as an int from min to max, both included. Leaving max at INT_MAX means no
        // upper bound and also picks the wording: "--runs 0" is told "of at least 1", while
        // "--level 0" is told the range from 1. A number too large for an int fails in toInt and
        // gets the same message.
        auto number = [&](const char* flag, int& out, int min, int max = INT_MAX) {
            const std::string* v = value(flag);
            if (!v) return false;
            if (!toInt(*v, out) || out < min || out > max) {
                error = std::string(flag) + " takes a whole number " +
                        (max == INT_MAX ? "of at least " + std::to_string(min)
                                        : "from " + std::to_string(min) + " to " + std::to_string(max)) +
                        ", not '" + *v + "'";
                return false;
            }
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--licenses") {
            o.licenses = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!number("--frames", o.frames, 0)) return std::nullopt;
            // Kept apart from the count because the default of 600 is for headless runs, while a
            // window without the flag runs until closed.
            o.framesGiven = true;
        } else if (a == "--play") {
            o.play = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--export-texts") {
            const std::string* v = value("--export-texts");
            if (!v) return std::nullopt;
            o.exportTexts = *v;
        } else if (a == "--fail-after") {
            // Read into an int first, as number() writes ints and failAfter is a float. The
            // minimum of 1 leaves 0 free to mean never.
            int s = 0;
            if (!number("--fail-after", s, 1)) return std::nullopt;
            o.failAfter = float(s);
        } else if (a == "--runs") {
            if (!number("--runs", o.runs, 1)) return std::nullopt;
            o.runsGiven = true;
        } else if (a == "--level") {
            // The optional is filled only once the number has passed, so an unset level still
            // means that none was asked for.
            int l = 0;
            if (!number("--level", l, 1, kLevels)) return std::nullopt;
            o.level = l;
        } else if (a == "--player") {
            const std::string* v = value("--player");
            if (!v) return std::nullopt;
            if (*v != "perfect" && *v != "human") {
                error = "--player takes 'perfect' or 'human', not '" + *v + "'";
                return std::nullopt;
            }
            o.humanPlayer = *v == "human";
        } else if (a == "--resolution") {
            const std::string* v = value("--resolution");
            if (!v) return std::nullopt;
            if (!toInt(*v, o.resolution) || (o.resolution != 720 && o.resolution != 1080)) {
                error = "--resolution takes 720 or 1080, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            // Read as a signed int so that a negative seed is refused before the cast, which would
            // turn -1 into a huge number. Seeds therefore run from 0 to INT_MAX.
            int s = 0;
            if (!number("--seed", s, 0)) return std::nullopt;
            o.seed = unsigned(s);
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--assets") {
            const std::string* v = value("--assets");
            if (!v) return std::nullopt;
            o.assetsDir = *v;
        } else if (a == "--memory-store") {
            o.memoryStore = true;
        } else if (a == "--size") {
            const std::string* v = value("--size");
            if (!v) return std::nullopt;
            // Splits at the first 'x': 540x960 gives 540 and 960. In 540x960x2 the second part is
            // "960x2", which toInt refuses, as it does the empty part in "x960".
            const auto x = v->find('x');
            if (x == std::string::npos || !toInt(v->substr(0, x), o.width) ||
                !toInt(v->substr(x + 1), o.height) || o.width < 1 || o.height < 1) {
                error = "--size takes WxH in pixels, such as 540x960, not '" + *v + "'";
                return std::nullopt;
            }
            o.sizeGiven = true;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--force") {
            o.force = true;
        } else if (a == "--record") {
            const std::string* v = value("--record");
            if (!v) return std::nullopt;
            o.record = *v;
        } else if (a == "--replay") {
            const std::string* v = value("--replay");
            if (!v) return std::nullopt;
            o.replay = *v;
        } else if (a == "--fps") {
            const std::string* v = value("--fps");
            if (!v) return std::nullopt;
            if (!toInt(*v, o.fps) || (o.fps != 30 && o.fps != 60 && o.fps != 120)) {
                error = "--fps takes 30, 60 or 120, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--events") {
            o.events = true;
        } else {
            // Arguments that are no flag at all end up here too, since no branch takes a bare
            // word.
            error = "unknown flag '" + a + "'";
            return std::nullopt;
        }
        // Only the branch knows whether its flag takes a value, so this has to follow the
        // branches: "--headless=1" matched its name, but nothing called value().
        if (attached && !took) {
            error = a + " takes no value, not '" + *attached + "'";
            return std::nullopt;
        }
    }
    // The three flags that only print something win over bad combinations, so "--help --runs 3"
    // shows the help. Faults met in the loop, such as an unknown flag, are refused even beside
    // --help.
    if (!o.help && !o.version && !o.licenses && !consistent(o, flags, error)) return std::nullopt;
    return o;
}
