// towerhop: the game. With a display it opens the window; headless it runs a number of frames (or
// the autoplayer) and prints what the game did.
#include <cstdio>
#include <string>
#include <vector>

#include "launch/session.h"
#include "launch/exit_code.h"
#include "launch/options.h"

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
    return runSession(*options);
}
