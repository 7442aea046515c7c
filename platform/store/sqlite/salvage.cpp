// Salvage of a damaged settings file, in an order a kill cannot hurt.
#include <sqlite3.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"
#include "platform/store/sqlite/moved_aside.h"
#include "platform/store/sqlite/settings_file.h"
#include "platform/store/sqlite/sqlite_store.h"

namespace fs = std::filesystem;
using namespace settings_file;

// Every row in front of the damage; reading stops at the first page that cannot be read. A file
// whose log and index cannot be made (a read-only folder, a full disk) is read without them.
StoredRows SqliteStore::salvage() {
    StoredRows rows = salvageThrough(uriOf(m_path));
    return rows.size() > 0 ? rows : salvageThrough(immutableUri(m_path));
}

StoredRows SqliteStore::salvageThrough(const std::string& uri) {
    StoredRows rows;
    sqlite3* db = nullptr;
    const char* vfs = m_config.vfs.empty() ? nullptr : m_config.vfs.c_str();
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs) == SQLITE_OK) {
        sqlite3_busy_timeout(db, m_config.openWaitMs);
        // A file cut short claims more pages than it has; SQLite refuses such a file unless told to
        // read what is there. This connection only reads, so nothing is changed by it.
        sqlite3_exec(db, "PRAGMA writable_schema=ON;", nullptr, nullptr, nullptr);
        (void)readStoredRows(db, rows);
    }
    sqlite3_close(db);
    return rows;
}

// A damaged file this launch may not write stays where it is: what can be read of it is shown.
void SqliteStore::readDamagedInPlace(const std::string& damage, const std::string& notWritable) {
    const StoredRows rows = salvage();
    m_state = State::NotSaving;
    serve(rows);
    m_log.error("settings: " + m_path.string() + " is damaged (" + damage + ") and cannot be moved aside (" +
                notWritable + "); " + values(rows.size()) +
                " were read, but progress made in this launch will not be saved");
}

// Salvage in an order a kill cannot hurt: at every moment the file's name holds either the damaged
// file or the complete fresh one, and the damaged file never loses its last name. The rescued values
// go into a fresh file beside it; the damaged file gets a name of its own while it keeps its first;
// its log and index move along with it; one rename puts the fresh file in its place.
void SqliteStore::recoverDamaged(const std::string& cause, bool readable) {
    const StoredRows rows = readable ? salvage() : StoredRows{};
    m_state = State::NotSaving;
    m_progressLost = !readable;
    serve(rows);
    reached("rows read");
    const fs::path fresh = m_path.string() + ".rescued";
    std::string error;
    size_t carried = 0;
    if (!writeRescuedFile(fresh, rows, readable, carried, error))
        return m_log.error("settings: " + m_path.string() + " is damaged (" + cause +
                           ") and no fresh file can be made beside it (" + error + "); " +
                           values(rows.size()) +
                           " were read, but progress made in this launch will not be saved");
    reached("fresh file written");
    const auto kept = keepUnderNewName(m_path, error);
    if (!kept) {
        removeQuietly(fresh);
        return m_log.error("settings: " + m_path.string() + " is damaged (" + cause +
                           ") and cannot be kept under a name of its own (" + error + "); " +
                           values(rows.size()) +
                           " were read, but progress made in this launch will not be saved");
    }
    m_movedAside = *kept;
    reached("damaged file kept");
    moveSideFilesAlong(m_path, *kept);
    reached("its log moved along");
    if (::rename(fresh.c_str(), m_path.c_str()) != 0) {
        error = std::strerror(errno);
        removeQuietly(fresh);
        return m_log.error("settings: " + m_path.string() + " was damaged (" + cause + ") and is kept as " +
                           kept->string() + ", but the fresh file cannot take its place (" + error + "); " +
                           values(rows.size()) +
                           " were read, but progress made in this launch will not be saved");
    }
    syncFolderOf(m_path);
    reached("fresh file in place");
    Attempt a = openWritable();
    if (!a.ok())
        return m_log.error("settings: " + m_path.string() + " was damaged (" + cause + ") and is kept as " +
                           kept->string() + ", but the fresh file cannot be opened (" + a.cause + "); " +
                           values(rows.size()) +
                           " were read, but progress made in this launch will not be saved");
    m_db = a.db;
    m_state = State::Saving;
    m_log.error("settings: " + m_path.string() + " was damaged (" + cause + "); kept it as " +
                kept->string() + " and carried " + values(rows.size()) + " and " + std::to_string(carried) +
                " rows of its other tables (the analytics outbox) into a fresh file");
}

// The fresh file, whole and on the disk: the rescued values and whatever rows of the damaged file's
// other tables can be read. It keeps no log of its own, so nothing but the file itself is renamed.
bool SqliteStore::writeRescuedFile(const fs::path& fresh, const StoredRows& rows, bool carryTables,
                                   size_t& carried, std::string& error) {
    removeQuietly(fresh);
    removeQuietly(fresh.string() + "-journal");
    sqlite3* db = nullptr;
    const char* vfs = m_config.vfs.empty() ? nullptr : m_config.vfs.c_str();
    int rc = sqlite3_open_v2(uriOf(fresh).c_str(), &db, kOpenFlags | SQLITE_OPEN_URI, vfs);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr,
                          nullptr);
    if (rc == SQLITE_OK) rc = createSettingsTables(db);
    if (rc == SQLITE_OK) rc = writeStoredRows(db, rows);
    if (rc == SQLITE_OK && carryTables) {
        sqlite3_stmt* attach = nullptr;
        const std::string damaged = uriOf(m_path, "mode=ro");
        if (sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS damaged;", -1, &attach, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(attach, 1, damaged.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(attach) == SQLITE_DONE) {
                sqlite3_exec(db, "PRAGMA writable_schema=ON;", nullptr, nullptr, nullptr);
                carried = carryOtherTables(db, "damaged");
                sqlite3_exec(db, "PRAGMA writable_schema=OFF; DETACH DATABASE damaged;", nullptr, nullptr,
                             nullptr);
            }
        }
        sqlite3_finalize(attach);
    }
    if (rc != SQLITE_OK) error = causeOf(db, rc, false);
    if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_ERROR;
        error = "it cannot be closed";
    }
    if (rc != SQLITE_OK) removeQuietly(fresh);
    return rc == SQLITE_OK;
}

void SqliteStore::reached(std::string_view step) {
    if (m_config.afterSalvageStep) m_config.afterSalvageStep(step);
}
