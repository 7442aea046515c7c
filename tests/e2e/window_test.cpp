// The real window under a virtual X server: the game opens, draws its menu over the tower, and after
// a start shows the run. Pixels are read back from the saved frame.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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
