// A screenshot asked for on the command line never replaces a file the player has unless told to,
// and never writes through a link, whatever it points at.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {
struct Ran {
    int code;
    std::string out;
};

// The game without a display: a usable path gets as far as asking for the window.
Ran runWithScreenshot(const fs::path& shot, const std::string& flags) {
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(TOWERHOP_BINARY) +
                            " --memory-store --frames 1 --screenshot " + shot.string() + " " + flags +
                            " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 512> buf{};
    while (p && std::fgets(buf.data(), int(buf.size()), p)) out += buf.data();
    const int status = p ? ::pclose(p) : -1;
    return {WEXITSTATUS(status), out};
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST(ScreenshotPath, AnExistingFileNeedsForceAndALinkIsNeverFollowed) {
    const fs::path dir = fs::temp_directory_path() / ("towerhop-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "mine.png") << "the player's own picture";
    std::ofstream(dir / "elsewhere.txt") << "a file the link points at";
    fs::create_symlink(dir / "elsewhere.txt", dir / "link.png");
    struct Case {
        const char* name;
        const char* flags;
        const char* says;
    };
    for (const Case c :
         {Case{"mine.png", "", "already exists; add --force to replace it"},
          Case{"link.png", "", "is a link"}, Case{"link.png", "--force", "is a link"},
          Case{"mine.png", "--force", "needs the window"}, Case{"new.png", "", "needs the window"}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.flags);
        const Ran r = runWithScreenshot(dir / c.name, c.flags);
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_NE(r.code, 0);
    }
    EXPECT_EQ(bytesOf(dir / "mine.png"), "the player's own picture");
    EXPECT_EQ(bytesOf(dir / "elsewhere.txt"), "a file the link points at");
    fs::remove_all(dir);
}
