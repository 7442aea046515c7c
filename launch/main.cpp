// towerhop: the game. With a display it opens the window; headless it runs a number of frames (or
// the autoplayer) and prints what the game did.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "launch/asset_location.h"
#include "launch/session.h"
#include "launch/exit_code.h"
#include "launch/options.h"

namespace {
// --licenses: the third-party notice installed with the game, as it is.
ExitCode printNotices() {
    std::string looked;
    for (const auto& dir : noticeCandidates(executableDir())) {
        std::ifstream in(dir / "THIRD-PARTY");
        if (in && std::cout << in.rdbuf()) return ExitCode::Ok;
        looked += (looked.empty() ? "" : ", ") + dir.string();
    }
    std::fprintf(stderr, "towerhop: no THIRD-PARTY notice in %s\n", looked.c_str());
    return ExitCode::Failed;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "towerhop: %s (towerhop --help lists the flags)\n", error.c_str());
        return toProcessCode(ExitCode::BadCommandLine);
    }
    if (options->help) {
        std::fputs(usageText(), stdout);
        return toProcessCode(ExitCode::Ok);
    }
    if (options->version) {
        std::fputs(versionText(), stdout);
        return toProcessCode(ExitCode::Ok);
    }
    if (options->licenses) return toProcessCode(printNotices());
    return runSession(*options);
}
