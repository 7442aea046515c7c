// tests/support/virtual_display.h
// Window tests need a display. With one, the test body runs here; without one, the test runs itself
// again under xvfb-run (a virtual display of its own, auto-numbered, so parallel tests never share
// one) and passes or fails as that run does.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace virtual_display {
enum class Where { Here, RanElsewhere, Unavailable };

inline Where runHereOrUnderXvfb() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return Where::Here;
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return Where::Unavailable;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "." + info->name();
    const auto log = std::filesystem::temp_directory_path() / ("towerhop-" + name + ".log");
    const std::string cmd = "xvfb-run -a -s '-screen 0 1080x1920x24' " +
                            std::filesystem::read_symlink("/proc/self/exe").string() +
                            " --gtest_filter=" + name + " >" + log.string() + " 2>&1";
    const int code = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(code, 0) << "under xvfb-run:\n" << text.str();
    std::filesystem::remove(log);
    return Where::RanElsewhere;
}
}  // namespace virtual_display

// Opens a window test: returns from it unless this process has the display.
#define TOWERHOP_NEEDS_DISPLAY()                                                         \
    do {                                                                                 \
        const auto where_ = virtual_display::runHereOrUnderXvfb();                       \
        if (where_ == virtual_display::Where::Unavailable) GTEST_SKIP() << "no display"; \
        if (where_ == virtual_display::Where::RanElsewhere) return;                      \
    } while (0)
