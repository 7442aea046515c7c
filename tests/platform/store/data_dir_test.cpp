// The default data folder is named by the executable and found where the desktop keeps data.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/store/sqlite/sqlite_store.h"

namespace fs = std::filesystem;

namespace {
// Sets or clears an environment variable for the life of a test, then puts the old value back.
class EnvValue {
public:
    EnvValue(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvValue() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }
    EnvValue(const EnvValue&) = delete;
    EnvValue& operator=(const EnvValue&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};
}  // namespace

// A relative XDG_DATA_HOME is ignored, as the XDG rule says, and without an absolute HOME there is
// no default at all: the launch refuses rather than keep progress wherever it was started.
TEST(DefaultDataDir, FollowsAnAbsoluteXdgThenHomeAndNeverTheWorkingFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/hopper"},
        {"", "/home/p", "/home/p/.local/share/hopper"},  // an empty XDG_DATA_HOME counts as unset
        {nullptr, "/home/p", "/home/p/.local/share/hopper"},
        {"relative/data", "/home/p", "/home/p/.local/share/hopper"},
        {nullptr, "relative/home", {}},
        {nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        const EnvValue xdg("XDG_DATA_HOME", c.xdg);
        const EnvValue home("HOME", c.home);
        EXPECT_EQ(SqliteStore::defaultDataDir("hopper"), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}
