#include "platform/store/sqlite/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/sqlite/settings_file.h"

namespace fs = std::filesystem;

using namespace settings_file;

namespace {
// Extended codes carry the primary code in their low byte: 267, a kind of SQLITE_CORRUPT, masks to
// 11 and so counts as damage.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

// A relative XDG_DATA_HOME is to be ignored, as the XDG rule says; a relative HOME is no home either.
fs::path SqliteStore::defaultDataDir(std::string_view folder) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / folder;
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return fs::path(home) / ".local/share" / folder;
    return {};
}

SqliteStore::SqliteStore(fs::path path, Log& log, SqliteStoreConfig config)
    : m_path(std::move(path)), m_log(log), m_config(std::move(config)) {
    open();
}

SqliteStore::~SqliteStore() {
    if (m_state == State::Saving && !flushKept(true))
        m_log.error("settings: " + values(m_kept.size()) + " could not be written to " + m_path.string() +
                    " (" + causeOf(m_db, sqlite3_errcode(m_db), false) + ") and are lost with this launch");
    closeDatabase();
    if (m_lockFd >= 0) ::close(m_lockFd);  // the next launch may own the file from here
}

// One launch owns the file at a time: the lock beside it is held for as long as the store lives and
// goes with the process, however it ends. False when another process holds it. A folder where the
// lock cannot be made is one where nothing can be saved either, so it does not stop the launch.
bool SqliteStore::takeOwnership() {
    const fs::path lock = m_path.string() + ".lock";
    m_lockFd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_lockFd < 0) m_lockFd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (m_lockFd < 0) return true;
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0) return true;
    ::close(m_lockFd);
    m_lockFd = -1;
    return false;
}

void SqliteStore::closeDatabase() {
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
    std::error_code ec;
    if (!m_privateCopy.empty()) fs::remove_all(m_privateCopy, ec);
    m_privateCopy.clear();
}

void SqliteStore::open() {
    std::error_code ec;
    const bool existed = fs::exists(m_path, ec);
    if (fs::is_directory(m_path, ec)) {
        m_state = State::Unreadable;
        m_log.error("settings: " + m_path.string() +
                    " is a folder, not a settings file; it is left as it is and progress made in this "
                    "launch will not be saved");
        return;
    }
    if (m_config.readOnly) return readOnlyLaunch(existed);
    if (m_path.has_parent_path()) createPrivateFolders(m_path.parent_path());
    const std::string emptyAfter = existed ? signOfAnEarlierLaunch() : std::string();
    if (m_config.ownFolder && !takeOwnership()) {
        readOnlyLaunch(existed);
        return m_log.error("settings: another launch of the game is using " + m_path.string() +
                           "; this one shows its progress but keeps nothing of its own");
    }
    if (m_lockFd >= 0) clearStaleSideFiles();
    if (const std::string why = whyNotWritable(m_path); !why.empty()) return keepAsItIs(why, existed, true);
    if (emptyAfter == "none")
        m_log.error("settings: " + m_path.string() +
                    " is empty (0 bytes) and nothing beside it shows an earlier launch; the game starts as "
                    "on a first launch");
    else if (!emptyAfter.empty())
        return recoverDamaged("it is empty (0 bytes), although " + emptyAfter, false);
    Attempt a = openWritable();
    if (a.ok()) {
        m_db = a.db;
        m_state = State::Saving;
        serve(a.rows);
        return;
    }
    if (a.damaged) return recoverDamaged(a.cause);
    keepAsItIs(a.cause, existed, false);
}

// An earlier build's read-only launch left the index (and an empty log) with the file's read-only
// mode, which shuts out every writer after it. While this launch owns the file no other launch has
// it open, so SQLite rebuilds the index from the log; an empty log holds nothing. A log with frames
// in it is never removed.
void SqliteStore::clearStaleSideFiles() {
    const fs::path dir = m_path.has_parent_path() ? m_path.parent_path() : fs::path(".");
    if (::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return;
    const auto stale = [&](const char* side) {
        const fs::path p = m_path.string() + side;
        std::error_code ec;
        return fs::exists(p, ec) && ::faccessat(AT_FDCWD, p.c_str(), W_OK, AT_EACCESS) != 0;
    };
    if (stale("-wal") && !logHoldsData(m_path)) removeQuietly(m_path.string() + "-wal");
    if (stale("-shm") && !stale("-wal")) {
        removeQuietly(m_path.string() + "-shm");
        m_log.info("settings: removed the read-only index an earlier launch left beside " + m_path.string());
    }
}

// For a settings file of 0 bytes: what beside it shows that an earlier launch kept progress in it
// (the lock every launch leaves, a log with frames in it), or "none"; empty when the file is not
// empty. SQLite takes an empty file for a new one and deletes its log, so it must be asked first.
std::string SqliteStore::signOfAnEarlierLaunch() const {
    std::error_code ec;
    if (!fs::is_regular_file(m_path, ec) || fs::file_size(m_path, ec) != 0 || ec) return {};
    if (logHoldsData(m_path)) return "its log beside it holds data";
    if (fs::exists(m_path.string() + ".lock", ec)) return "an earlier launch of the game used it";
    return "none";
}

SqliteStore::Attempt SqliteStore::openWith(const std::string& name, int flags) {
    Attempt a;
    sqlite3* db = nullptr;
    a.rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_URI,
                           m_config.vfs.empty() ? nullptr : m_config.vfs.c_str());
    bool integrity = false;
    if (a.rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, m_config.openWaitMs);
        a.rc = checkIntegrity(db);
        integrity = a.rc == SQLITE_CORRUPT && sqlite3_errcode(db) == SQLITE_OK;
    }
    if (a.rc == SQLITE_OK) a.rc = readStoredRows(db, a.rows);
    if (a.rc == SQLITE_OK) {
        a.db = db;
        return a;
    }
    a.cause = causeOf(db, a.rc, integrity);
    a.damaged = integrity || isDamage(a.rc);
    sqlite3_close(db);
    return a;
}

SqliteStore::Attempt SqliteStore::openWritable() {
    Attempt a = openWith(uriOf(m_path), kOpenFlags);
    if (!a.ok()) return a;
    bool ours = false;
    std::string owner;
    if (sqlite3_db_readonly(a.db, "main") == 1) {
        a.rc = SQLITE_READONLY;
        a.cause = "the file is read-only";
    } else if (a.rc = findOwner(a.db, ours, owner); a.rc != SQLITE_OK || !ours) {
        a.cause = a.rc != SQLITE_OK ? causeOf(a.db, a.rc, false) : owner;
        if (a.rc == SQLITE_OK) a.rc = SQLITE_PERM;
    } else {
        // A file another connection is reading keeps its journal mode; that is no fault.
        sqlite3_exec(a.db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
        sqlite3_exec(a.db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        a.rc = createSettingsTables(a.db);
        if (a.rc != SQLITE_OK) a.cause = causeOf(a.db, a.rc, false);
    }
    if (a.rc != SQLITE_OK) {
        sqlite3_close(a.db);
        a.db = nullptr;
        return a;
    }
    sqlite3_busy_timeout(a.db, m_config.writeWaitMs);
    return a;
}

SqliteStore::Attempt SqliteStore::openForReading(bool untouched) {
    if (untouched) return openUntouched();
    Attempt a = openWith(uriOf(m_path), SQLITE_OPEN_READONLY);
    if (a.ok() || a.damaged) return a;
    // Without locks a torn view could look damaged: from this attempt only rows count, never damage.
    Attempt b = openWith(immutableUri(m_path), SQLITE_OPEN_READONLY);
    return b.ok() ? std::move(b) : std::move(a);
}

// Reads a file this launch may not write without creating anything beside it. A log with frames in
// it is read together with the file from a private copy of the two, in a folder of its own that
// goes with the connection.
SqliteStore::Attempt SqliteStore::openUntouched() {
    if (!logHoldsData(m_path)) return openWith(immutableUri(m_path), SQLITE_OPEN_READONLY);
    std::string folder = (fs::temp_directory_path() / "towerhop-read-XXXXXX").string();
    std::error_code ec;
    if (!::mkdtemp(folder.data())) return openWith(immutableUri(m_path), SQLITE_OPEN_READONLY);
    const fs::path copy = fs::path(folder) / "settings.db";
    fs::copy_file(m_path, copy, ec);
    if (!ec) fs::copy_file(m_path.string() + "-wal", copy.string() + "-wal", ec);
    Attempt a = ec ? Attempt{} : openWith(uriOf(copy), SQLITE_OPEN_READONLY);
    if (a.ok()) {
        m_privateCopy = folder;
        return a;
    }
    fs::remove_all(folder, ec);
    return openWith(immutableUri(m_path), SQLITE_OPEN_READONLY);
}

void SqliteStore::readOnlyLaunch(bool existed) {
    m_state = State::NotSaving;
    if (!existed) {
        m_log.info("settings: no settings file at " + m_path.string());
        return;
    }
    Attempt r = openForReading(!whyNotWritable(m_path).empty());
    if (r.ok()) {
        m_db = r.db;
        serve(r.rows);
        return;
    }
    if (!r.damaged) {
        m_state = State::Unreadable;
        m_log.error("settings: " + m_path.string() + " cannot be read (" + r.cause +
                    "); it is left as it is");
        return;
    }
    serve(r.rows);
    m_log.error("settings: " + m_path.string() + " is damaged (" + r.cause + "); " + values(r.rows.size()) +
                " could be read and the file is left as it is");
}

void SqliteStore::keepAsItIs(const std::string& cause, bool existed, bool untouched) {
    m_state = State::NotSaving;
    if (!existed) {
        m_log.error("settings: cannot create " + m_path.string() + " (" + cause +
                    "); progress made in this launch will not be saved");
        return;
    }
    Attempt r = openForReading(untouched);
    if (r.ok()) {
        m_db = r.db;
        serve(r.rows);
        m_log.error("settings: " + m_path.string() + " cannot be written (" + cause +
                    "); its progress was read, but progress made in this launch will not be saved");
        return;
    }
    if (r.damaged && untouched) return readDamagedInPlace(r.cause, cause);
    if (r.damaged) return recoverDamaged(r.cause);
    m_state = State::Unreadable;
    m_log.error("settings: " + m_path.string() + " cannot be read (" + cause +
                "); the game starts without its progress, progress made in this launch will not be "
                "saved, and the file is left as it is");
}

// Readers see the nearest 32-bit value of a number stored out of range, and one line names them.
void SqliteStore::serve(const StoredRows& rows) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    std::string outOfRange;
    int count = 0;
    for (const auto& [key, v] : rows.ints) {
        // A stored 3000000000 is served as 2147483647; the row in the file is not touched by this.
        m_ints[key] = int32_t(std::clamp(v, lo, hi));
        if (v >= lo && v <= hi) continue;
        // Only the first three are named: with five such numbers the line gives the count 5, three
        // pairs and ", ...".
        if (++count <= 3) outOfRange += (count > 1 ? ", " : "") + key + " = " + std::to_string(v);
    }
    for (const auto& [key, v] : rows.strings) m_strings[key] = v;
    if (count > 0)
        m_log.error("settings: " + std::to_string(count) +
                    " stored numbers lie outside the 32-bit range and read as the nearest bound (" +
                    outOfRange + (count > 3 ? ", ..." : "") + ")");
}

int32_t SqliteStore::getInt(std::string_view key) const {
    auto it = m_ints.find(key);
    return it == m_ints.end() ? 0 : it->second;
}

bool SqliteStore::hasInt(std::string_view key) const {
    return m_ints.find(key) != m_ints.end();
}

std::string SqliteStore::getString(std::string_view key) const {
    auto it = m_strings.find(key);
    return it == m_strings.end() ? std::string() : it->second;
}

void SqliteStore::setInt(std::string_view key, int32_t value) {
    commit(SettingsBatch().setInt(key, value));
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
    commit(SettingsBatch().setString(key, value));
}

// The maps are updated in every state, so reads see the new values even when nothing can be saved.
// While Saving, the values also join m_kept, which holds one value per key and kind: a key written
// ten times before a flush is stored once, with its last value. Single sets come through here as
// batches of one.
void SqliteStore::commit(const SettingsBatch& batch) {
    const bool saving = m_state == State::Saving;
    for (const auto& w : batch.writes()) {
        if (const auto* i = std::get_if<int32_t>(&w.value)) {
            m_ints[w.key] = *i;
            if (saving) m_kept.ints[w.key] = *i;
        } else {
            const auto& s = std::get<std::string>(w.value);
            m_strings[w.key] = s;
            if (saving) m_kept.strings[w.key] = s;
        }
    }
    // Inside an open batch the values only gather; endBatch flushes them together.
    if (saving && m_batchDepth == 0) flushKept(false);
}

void SqliteStore::endBatch() {
    // With two nested scopes the inner end takes the depth from 2 to 1 and writes nothing; the
    // outer one reaches 0 and flushes. An end without a begin leaves the depth at 0.
    if (m_batchDepth > 0 && --m_batchDepth == 0 && m_state == State::Saving) flushKept(false);
}

bool SqliteStore::retryKeptWrites() {
    // Resetting the time lifts the retry delay, so flushKept tries at once. In the other states
    // commit keeps nothing, hence the true below.
    m_nextTry = {};
    return m_state != State::Saving || flushKept(false);
}

// Writes everything kept as one transaction. A write that meets a lock waits writeWaitMs at most,
// then the values stay kept and are tried again after retryAfterMs (or at closing, waiting longer).
bool SqliteStore::flushKept(bool closing) {
    if (m_kept.size() == 0) return true;
    const auto now = std::chrono::steady_clock::now();
    // Nothing here runs on a timer: after a refusal, commits within retryAfterMs only add to
    // m_kept, and the first flush after that delay tries again. Closing ignores the delay.
    if (!closing && m_keeping && now < m_nextTry) return false;
    if (closing) sqlite3_busy_timeout(m_db, m_config.closeWaitMs);
    const int rc = writeStoredRows(m_db, m_kept);
    if (closing) sqlite3_busy_timeout(m_db, m_config.writeWaitMs);
    if (rc == SQLITE_OK) {
        if (m_keeping)
            m_log.info("settings: " + m_path.string() + " took the " + values(m_kept.size()) +
                       " kept in memory");
        m_keeping = false;
        // Cleared only now that the file has taken the values; on failure the whole set remains
        // for the next try.
        m_kept = {};
        return true;
    }
    // Only the first refusal in a row is logged; m_keeping silences the rest until a write
    // succeeds.
    if (!m_keeping)
        m_log.error("settings: cannot write " + m_path.string() + " now (" + causeOf(m_db, rc, false) +
                    "); the latest progress is kept in memory and written when the file takes it");
    m_keeping = true;
    // The delay counts from the start of this attempt, as now was taken before the write.
    m_nextTry = now + std::chrono::milliseconds(m_config.retryAfterMs);
    return false;
}
