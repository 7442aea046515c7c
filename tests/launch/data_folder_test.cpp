// Where a launch keeps the player's progress when no --data-dir is given: an absolute
// XDG_DATA_HOME, else the home folder's .local/share, never a folder relative to wherever the game
// was started from. The folders it makes are the player's alone, whatever the umask.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
unsigned modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0u;
}
}  // namespace

TEST(DataFolder, OnlyAbsoluteFoldersAreUsedAndTheyAreMadePrivate) {
    const fs::path root = fs::temp_directory_path() / ("towerhop-data-folder-" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        std::string env;    // the launch's whole environment
        fs::path settings;  // where the settings file must be; empty: the launch must refuse
        const char* says;   // in its one line, when it refuses
    };
    const fs::path home = root / "home", xdg = root / "xdg";
    for (const Case& c :
         {Case{"relative XDG_DATA_HOME", "HOME=" + home.string() + " XDG_DATA_HOME=rel/data",
               home / ".local/share/towerhop/settings.db", ""},
          Case{"absolute XDG_DATA_HOME", "HOME=" + home.string() + " XDG_DATA_HOME=" + xdg.string(),
               xdg / "towerhop/settings.db", ""},
          Case{"no HOME", "XDG_DATA_HOME=rel/data", {}, "no folder for the settings"}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        fs::create_directories(root / "cwd");
        const std::string cmd = "cd " + (root / "cwd").string() + " && umask 000 && env -i " + c.env + " " +
                                TOWERHOP_BINARY + " --headless --frames 1 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        std::string out;
        std::array<char, 512> buf{};
        while (p && std::fgets(buf.data(), int(buf.size()), p)) out += buf.data();
        const int status = p ? ::pclose(p) : -1;
        EXPECT_TRUE(fs::is_empty(root / "cwd")) << "nothing kept where the game was started from";
        if (c.settings.empty()) {
            EXPECT_EQ(WEXITSTATUS(status), 2) << out;
            EXPECT_NE(out.find(c.says), std::string::npos) << out;
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status), 0) << out;
        EXPECT_TRUE(fs::exists(c.settings)) << out;
        for (fs::path d = c.settings.parent_path(); d != root; d = d.parent_path())
            EXPECT_EQ(modeOf(d), 0700u) << d;
    }
    fs::remove_all(root);
}
