/*
 * Renames a damaged file to the first free time-stamped name beside it, then takes its side files
 * along. The rename itself refuses a taken name where the file system supports that, so a name
 * claimed by another process between two steps leads to the next number and not to an overwrite.
 */
#include "platform/store/sqlite/moved_aside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace fs = std::filesystem;

namespace {
// Local time to the second, such as 20240131-235959; files moved within the same second are told
// apart by the number added later.
std::string localStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Renames from to to only when to does not exist yet; errno tells why not.
bool renameWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: check, then rename.
    std::error_code ec;
    if (fs::exists(to, ec)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

fs::path withSuffix(fs::path p, const char* suffix) {
    p += suffix;
    return p;
}
}  // namespace

std::optional<fs::path> moveAsideUnderNewName(const fs::path& file, std::string& error) {
    const std::string base = file.string() + ".damaged-" + localStamp();
    for (int n = 1; n < 1000; ++n) {
        const fs::path aside = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        std::error_code ec;
        if (fs::exists(withSuffix(aside, "-wal"), ec)) continue;  // an earlier file's log owns the name
        if (!renameWithoutReplacing(file, aside)) {
            // Only a taken name is worth another number; any other cause ends the search.
            if (errno == EEXIST) continue;
            error = std::strerror(errno);
            return std::nullopt;
        }
        // SQLite finds a log by its database's name, so one left behind would lie beside a new
        // file made under the old name.
        for (const char* side : {"-wal", "-shm"})
            if (fs::exists(withSuffix(file, side), ec))
                renameWithoutReplacing(withSuffix(file, side), withSuffix(aside, side));
        return aside;
    }
    error = "a thousand damaged copies already lie beside it";
    return std::nullopt;
}
