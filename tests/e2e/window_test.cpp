// The real window under a virtual X server: the game opens, draws its menu over the tower, and after
// a start shows the run (pixels are read back from the saved frame); closed from outside, it ends
// as a closed window does.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <unistd.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/virtual_display.h"

namespace fs = std::filesystem;

namespace {
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    [[nodiscard]] const unsigned char* at(int x, int y) const {
        return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
    }
};

// Runs the game in a window on a virtual display of its own for some frames and loads the last
// frame (from a file of this process's own: another build's suite may shoot the same picture).
Picture shoot(const std::string& name, const std::string& flags) {
    const fs::path png =
        fs::temp_directory_path() / ("towerhop-" + std::to_string(getpid()) + "-" + name + ".png");
    fs::remove(png);
    VirtualDisplay x("1080x1920x24");
    EXPECT_TRUE(x.started()) << "no virtual display";
    const std::string cmd = x.on(std::string(TOWERHOP_BINARY) + " --memory-store --size 540x960 " + flags +
                                 " --screenshot " + png.string() + " >/dev/null 2>&1");
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(png.c_str(), &p.w, &p.h, &n, 4);
    if (!data) return p;
    p.rgba.assign(data, data + size_t(p.w) * size_t(p.h) * 4);
    stbi_image_free(data);
    fs::remove(png);
    return p;
}

// Counts distinct colours (quantised) in a region, to tell a drawn scene from an empty clear.
size_t colours(const Picture& p, int x0, int y0, int x1, int y1) {
    std::set<int> seen;
    for (int y = y0; y < y1; y += 3)
        for (int x = x0; x < x1; x += 3) {
            const unsigned char* c = p.at(x, y);
            seen.insert((c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4));
        }
    return seen.size();
}

// The play button is a large yellow block; the yellow ball is far smaller than it.
bool hasYellowButton(const Picture& p, int y0, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < p.w; ++x) {
            const unsigned char* c = p.at(x, y);
            count += c[0] > 200 && c[1] > 170 && c[2] < 120;
        }
    return count > 6000;
}
}  // namespace

TEST(Window, OpensOnTheMenuWithThePlayButton) {
    if (!VirtualDisplay::installed()) GTEST_SKIP() << "Xvfb is not installed";
    const Picture p = shoot("menu", "--frames 30");
    ASSERT_EQ(p.w, 540);
    ASSERT_EQ(p.h, 960);
    EXPECT_TRUE(hasYellowButton(p, p.h / 3, 2 * p.h / 3))
        << "the yellow play button in the middle of the screen";
    EXPECT_GT(colours(p, 0, 0, p.w, p.h), 12u);
}

TEST(Window, AStartedRunDrawsTheTower) {
    if (!VirtualDisplay::installed()) GTEST_SKIP() << "Xvfb is not installed";
    const Picture p = shoot("run", "--frames 120 --play");
    ASSERT_EQ(p.w, 540);
    EXPECT_FALSE(hasYellowButton(p, p.h / 2 - 60, p.h / 2 + 60)) << "the menu is gone";
    EXPECT_GT(colours(p, 0, p.h / 4, p.w, 3 * p.h / 4), 12u) << "plates and column are drawn, lit and shaded";
}

// However the window goes, the game ends as the player closing it does: exit code 0, its closing
// lines printed, no X error. The window is closed while the autoplayer plays.
TEST(Window, AWindowClosedFromOutsideEndsTheGameCleanly) {
    if (!VirtualDisplay::installed() || std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    struct Case {
        const char* what;
        const char* close;  // a shell command given $wid, the window, and $pid, the game
    };
    for (const Case c : {
             Case{"destroyed by the window system", "xdotool windowclose $wid"},
             Case{"asked to quit by a signal", "kill -TERM $pid"},
         }) {
        const std::string mine =
            "towerhop-" + std::to_string(getpid());  // another build's suite may run it too
        const fs::path out = fs::temp_directory_path() / (mine + "-closed.txt");
        const fs::path script = fs::temp_directory_path() / (mine + "-close.sh");
        const fs::path pipe = fs::temp_directory_path() / (mine + "-close.fifo");
        fs::remove(out);
        // The game's output comes through a pipe read line by line, so the window is closed once it
        // has drawn its first frame of play, without waiting a guessed time.
        std::ofstream(script) << "rm -f " << pipe.string() << "; mkfifo " << pipe.string() << "\n"
                              << TOWERHOP_BINARY
                              << " --memory-store --size 540x960 --autoplay --frames 1000000 >"
                              << pipe.string() << " 2>&1 & pid=$!\n"
                              << "exec 3<" << pipe.string() << "\n"
                              << "while read -r line <&3; do echo \"$line\" >>" << out.string()
                              << "; case \"$line\" in *'first interactive frame'*) break;; esac; done\n"
                              << "wid=$(timeout 30 xdotool search --class '^towerhop$' | head -n 1)\n"
                              << "[ -n \"$wid\" ] || exit 90\n"
                              << c.close << "\ncat <&3 >>" << out.string() << "\nwait $pid\n";
        VirtualDisplay x("1080x1920x24");
        ASSERT_TRUE(x.started()) << "no virtual display";
        const std::string cmd = x.on("timeout 90 bash " + script.string());
        const int status = std::system(cmd.c_str());
        std::ifstream in(out);
        const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.what << "\n" << printed;
        EXPECT_EQ(printed.find("X Error"), std::string::npos) << c.what << "\n" << printed;
        EXPECT_NE(printed.find("median"), std::string::npos) << c.what << ": the frame line\n" << printed;
        EXPECT_NE(printed.find("autoplay: "), std::string::npos) << c.what << ": the session's closing line\n"
                                                                 << printed;
        fs::remove(out);
        fs::remove(script);
        fs::remove(pipe);
    }
}

// The windowed autoplayer as a measuring run: it ends after the runs asked for, however they end,
// prints its frame line on the way out, and keeps the 3D width given for the run whatever the
// frames cost.
TEST(Window, TheAutoplayerEndsAfterItsRunsAtTheWidthGiven) {
    if (!VirtualDisplay::installed()) GTEST_SKIP() << "Xvfb is not installed";
    for (const int width : {720, 1080}) {
        VirtualDisplay x("1080x1920x24");
        ASSERT_TRUE(x.started()) << "no virtual display";
        const std::string cmd =
            x.on("timeout 120 " + std::string(TOWERHOP_BINARY) +
                 " --memory-store --size 1080x1920 --autoplay --runs 2 --fail-after 1 --resolution " +
                 std::to_string(width) + " 2>&1");
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string printed;
        char line[512];
        while (fgets(line, sizeof line, p)) printed += line;
        const int status = pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), 0) << printed;
        EXPECT_NE(printed.find("2 runs started from the menu, 2 ended"), std::string::npos) << printed;
        EXPECT_NE(printed.find("median"), std::string::npos) << "the frame line\n" << printed;
        EXPECT_NE(printed.find("3D target " + std::to_string(width) + " wide after 0 changes"),
                  std::string::npos)
            << printed;
    }
}
