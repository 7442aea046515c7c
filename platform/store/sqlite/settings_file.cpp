/*
 * Helper functions for a settings file kept in SQLite: they build the URIs it is opened by, word
 * failures for the log, test what may be written, and tidy the folder around it. Salvage opens
 * through these URIs, then syncs the folder after its rename. They share no state, and the folder
 * and removal helpers drop their errors.
 */
#include "platform/store/sqlite/settings_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace settings_file {
// The connection's own message wins; the general text for rc serves when db is null or holds no
// error.
std::string causeOf(sqlite3* db, int rc, bool integrity) {
    if (integrity) return "it fails its integrity check";
    std::string cause = db && sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (const int e = db ? sqlite3_system_errno(db) : 0; e != 0)
        cause += std::string(": ") + std::strerror(e);
    return cause;
}

std::string uriOf(const fs::path& p, const char* query) {
    std::string uri = "file:";
    for (const char c : fs::absolute(p).string()) {
        // Unescaped, these would start an escape, the query or the fragment; '#' (0x23) becomes
        // "%23".
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(unsigned char)c >> 4];
            uri += kHex[(unsigned char)c & 15];
        } else {
            uri += c;
        }
    }
    return query ? uri + "?" + query : uri;
}

std::string immutableUri(const fs::path& p) {
    return uriOf(p, "immutable=1");
}

std::string whyNotWritable(const fs::path& file) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // A missing path (ENOENT) does not count as refused.
    const auto refused = [](const fs::path& p, int mode) {
        return ::faccessat(AT_FDCWD, p.c_str(), mode, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS);
    };
    std::error_code ec;
    if (refused(dir, W_OK | X_OK)) return "its folder is read-only: " + std::string(std::strerror(errno));
    if (fs::exists(file, ec) && refused(file, W_OK)) return "the file is read-only";
    for (const char* side : {"-wal", "-shm"}) {
        const fs::path p = file.string() + side;
        if (fs::exists(p, ec) && refused(p, W_OK)) return p.filename().string() + " beside it is read-only";
    }
    return {};
}

// file_size returns its largest value on failure, so without the ec test a missing log would count
// as data.
bool logHoldsData(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file.string() + "-wal", ec);
    return !ec && size > 0;
}

// For "/a/b" it tries "/", "/a", then "/a/b".
void createPrivateFolders(const fs::path& dir) {
    fs::path made;
    for (const auto& part : dir) {
        made /= part;
        ::mkdir(made.c_str(), 0700);  // an existing folder keeps its mode
    }
}

void removeQuietly(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
}

// A rename lives in the folder's entries, so syncing the file alone may not make it last.
void syncFolderOf(const fs::path& file) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string values(size_t n) {
    return std::to_string(n) + (n == 1 ? " stored value" : " stored values");
}
}  // namespace settings_file
