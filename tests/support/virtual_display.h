// tests/support/virtual_display.h
// Window tests need a display: a virtual X server of the test's own. The server picks a display
// number nobody holds and says which once it takes connections, so a test waits for exactly that
// and never for a time. Servers start one at a time across every suite on the machine (a lock in
// /tmp): several servers choosing numbers at once can end with two on one number, and a test's
// window then lands on a server that is not its own, or on none. The server never resets: by
// default an X server starts afresh when its last client leaves, and a test that opens one window
// after another then meets a server busy resetting, which a loaded machine stretches out; SDL finds
// no X and quietly draws into an invisible off-screen window of 1024 x 768 instead.
//
// A test that finds a display runs its body there; without one it runs itself again on a virtual
// display of its own and passes or fails as that run does.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class VirtualDisplay {
public:
    // Starts a server with one screen of this size and depth, e.g. "1080x1920x24"; started() says
    // whether it could.
    explicit VirtualDisplay(const std::string& screen) {
        const int lock = ::open("/tmp/towerhop-xvfb-start.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        if (lock >= 0) ::flock(lock, LOCK_EX);
        start(screen);
        if (lock >= 0) ::close(lock);  // releases the lock
    }
    ~VirtualDisplay() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    [[nodiscard]] bool started() const { return m_number >= 0; }
    [[nodiscard]] std::string name() const { return ":" + std::to_string(m_number); }
    // A shell command line that runs command on this display (an outer display's authority left out).
    // Its windows are X windows or none: SDL may not fall back to drawing off screen.
    [[nodiscard]] std::string on(const std::string& command) const {
        return "env -u XAUTHORITY DISPLAY=" + name() + " SDL_VIDEODRIVER=x11 " + command;
    }
    [[nodiscard]] static bool installed() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

private:
    // Forks the server with a pipe for its display number, which it writes once it is ready.
    void start(const std::string& screen) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                     "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string digits;
        char c = 0;
        while (m_pid > 0 && c != '\n') {
            const ssize_t n = ::read(fds[0], &c, 1);
            if (n == 0 || (n < 0 && errno != EINTR)) break;
            if (n == 1 && c != '\n') digits += c;
        }
        ::close(fds[0]);
        if (!digits.empty()) m_number = std::atoi(digits.c_str());
    }

    pid_t m_pid = -1;   // the server, started by this object
    int m_number = -1;  // its display number, -1 until it is ready
};

namespace virtual_display {
enum class Where { Here, RanElsewhere, Unavailable };

inline Where runHereOrOnAVirtualDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return Where::Here;
    if (!VirtualDisplay::installed()) return Where::Unavailable;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // A log of this process's own: another build's suite may run the same test at the same time.
    const auto log = std::filesystem::temp_directory_path() /
                     ("towerhop-" + std::to_string(::getpid()) + "-" + name + ".log");
    VirtualDisplay x("1080x1920x24");
    EXPECT_TRUE(x.started()) << "no virtual display could be started";
    if (!x.started()) return Where::RanElsewhere;
    const std::string cmd = x.on(std::filesystem::read_symlink("/proc/self/exe").string() +
                                 " --gtest_filter=" + name + " >" + log.string() + " 2>&1");
    const int code = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(code, 0) << "on the virtual display " << x.name() << ":\n" << text.str();
    std::filesystem::remove(log);
    return Where::RanElsewhere;
}
}  // namespace virtual_display

// Opens a window test: returns from it unless this process has the display.
#define TOWERHOP_NEEDS_DISPLAY()                                                         \
    do {                                                                                 \
        const auto where_ = virtual_display::runHereOrOnAVirtualDisplay();               \
        if (where_ == virtual_display::Where::Unavailable) GTEST_SKIP() << "no display"; \
        if (where_ == virtual_display::Where::RanElsewhere) return;                      \
    } while (0)
