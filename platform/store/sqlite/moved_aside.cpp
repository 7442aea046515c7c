#include "platform/store/sqlite/moved_aside.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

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

// A byte-for-byte copy under a name that must not exist yet, on the disk before it returns true.
bool copyWithoutReplacing(const fs::path& from, const fs::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        errno = e;
        return false;
    }
    char buf[65536];
    ssize_t n = 0;
    bool ok = true;
    while (ok && (n = ::read(in, buf, sizeof buf)) > 0) ok = ::write(out, buf, size_t(n)) == n;
    ok = ok && n == 0 && ::fsync(out) == 0;
    const int e = errno;
    ::close(in);
    ::close(out);
    if (!ok) ::unlink(to.c_str());
    errno = e;
    return ok;
}

// A second name for the file: a link where the file system has them, else a copy.
bool keepAs(const fs::path& file, const fs::path& kept) {
    if (::link(file.c_str(), kept.c_str()) == 0) return true;
    if (errno == EEXIST || errno == ENOENT || errno == EACCES || errno == EROFS || errno == ENOSPC)
        return false;
    return copyWithoutReplacing(file, kept);
}

fs::path withSuffix(fs::path p, const char* suffix) {
    p += suffix;
    return p;
}
}  // namespace

std::optional<fs::path> keepUnderNewName(const fs::path& file, std::string& error) {
    const std::string base = file.string() + ".damaged-" + localStamp();
    for (int n = 1; n < 1000; ++n) {
        const fs::path kept = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        std::error_code ec;
        if (fs::exists(withSuffix(kept, "-wal"), ec)) continue;  // an earlier file's log owns the name
        if (keepAs(file, kept)) return kept;
        if (errno == EEXIST) continue;
        error = std::strerror(errno);
        return std::nullopt;
    }
    error = "a thousand damaged copies already lie beside it";
    return std::nullopt;
}

void moveSideFilesAlong(const fs::path& file, const fs::path& kept) {
    std::error_code ec;
    for (const char* side : {"-wal", "-shm"})
        if (fs::exists(withSuffix(file, side), ec))
            renameWithoutReplacing(withSuffix(file, side), withSuffix(kept, side));
}
