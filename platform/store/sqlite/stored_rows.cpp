/*
 * Moves settings between two SQLite tables and the maps of StoredRows, one table for integers and
 * one for texts. Reading looks a table up first, then hands each row to a callback that fills a
 * map. Writing sends both maps through one upsert helper inside a single transaction, so it needs
 * the tables to exist already, whereas reading does not. Failures travel back as plain SQLite
 * result codes, and prepared statements are finalized before each helper returns.
 */
#include "platform/store/sqlite/stored_rows.h"

#include <sqlite3.h>

#include <string_view>

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings_int (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS settings_text (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";

std::string columnText(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    // The byte count is asked for after the text, since fetching the text may convert the value
    // and change its length. Passing the length keeps embedded zero bytes; a NULL column gives an
    // empty string.
    return p ? std::string(p, size_t(sqlite3_column_bytes(s, i))) : std::string();
}

// A stored number as the 64-bit integer it stands for; reals saturate, text reads as its number.
int64_t columnInt(sqlite3_stmt* s, int i) {
    if (sqlite3_column_type(s, i) == SQLITE_FLOAT) {
        const double d = sqlite3_column_double(s, i);
        // The cut-off sits a little below 2^63, about 9.223e18, because casting a double outside
        // the int64_t range is undefined. A stored 1e19 therefore reads as INT64_MAX, and 2.9
        // falls through to the cast and reads as 2.
        if (d >= 9.2e18) return INT64_MAX;
        if (d <= -9.2e18) return INT64_MIN;
        return int64_t(d);
    }
    return sqlite3_column_int64(s, i);
}

// SQLITE_OK with exists set, or the failure that stopped the look-up.
int tableExists(sqlite3* db, const char* table, bool& exists) {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1;", -1, &q,
                                nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_bind_text(q, 1, table, -1, SQLITE_STATIC);
    rc = sqlite3_step(q);
    exists = rc == SQLITE_ROW;
    sqlite3_finalize(q);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

template <class OnRow>
int readTable(sqlite3* db, const char* table, OnRow onRow) {
    bool exists = false;
    // A missing table leaves rc at SQLITE_OK, so it returns as a successful read of no rows.
    if (int rc = tableExists(db, table, exists); rc != SQLITE_OK || !exists) return rc;
    sqlite3_stmt* q = nullptr;
    // A table name cannot be a bound parameter, so it is joined into the SQL; callers pass fixed
    // names.
    const std::string sql = std::string("SELECT key, value FROM ") + table + ";";
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) onRow(q);
    sqlite3_finalize(q);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs one prepared statement for every entry, with the key as ?1 and bindValue filling ?2. It
// stops at the first failure and leaves undoing the earlier rows to the transaction around it.
int upsert(sqlite3* db, const char* sql, const auto& rows, auto bindValue) {
    if (rows.empty()) return SQLITE_OK;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    for (const auto& [key, value] : rows) {
        sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
        bindValue(s, value);
        rc = sqlite3_step(s);
        // A statement must be reset before it can be bound again for the next row.
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) break;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc;
}
}  // namespace

int readStoredRows(sqlite3* db, StoredRows& rows) {
    int rc = readTable(db, "settings_int",
                       [&](sqlite3_stmt* q) { rows.ints[columnText(q, 0)] = columnInt(q, 1); });
    const int rcText = readTable(db, "settings_text",
                                 [&](sqlite3_stmt* q) { rows.strings[columnText(q, 0)] = columnText(q, 1); });
    // The text table is read even when the integer table failed, so damage in one does not hide
    // the other; the integer failure is reported first.
    return rc != SQLITE_OK ? rc : rcText;
}

int checkIntegrity(sqlite3* db) {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &q, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(q);
    if (rc == SQLITE_ROW) rc = columnText(q, 0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    sqlite3_finalize(q);
    return rc;
}

int createSettingsTables(sqlite3* db) {
    return sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
}

int writeStoredRows(sqlite3* db, const StoredRows& rows) {
    // Autocommit is off while a transaction is open, and then committing or rolling back is left
    // to the caller.
    const bool own = sqlite3_get_autocommit(db) != 0;
    if (own) {
        // IMMEDIATE takes the write lock now, so a busy database fails here before any row is
        // written.
        if (int rc = sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return rc;
    }
    int rc = upsert(db,
                    "INSERT INTO settings_int(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
                    "value = excluded.value;",
                    rows.ints, [](sqlite3_stmt* s, int64_t v) { sqlite3_bind_int64(s, 2, v); });
    if (rc == SQLITE_OK)
        rc = upsert(db,
                    "INSERT INTO settings_text(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
                    "value = excluded.value;",
                    rows.strings, [](sqlite3_stmt* s, const std::string& v) {
                        sqlite3_bind_text(s, 2, v.data(), int(v.size()), SQLITE_STATIC);
                    });
    if (!own) return rc;
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    // SQLite ends the transaction by itself on some errors, so it is rolled back only if still
    // open, as after a busy COMMIT. rc keeps the original failure.
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0)
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    return rc;
}
