/*
 * Moves integer and text settings between a SQLite connection and the maps of a StoredRows, and
 * makes the checks that surround such a move. The store's opening runs the integrity check and
 * then the read; an opening for writing goes on to ask whose file it is and only then creates the
 * tables and sets the mark. Later writes go through one upsert transaction. A separate path copies
 * the remaining tables out of an attached database into the main one. No state is held between
 * calls, and the connection stays the caller's to close.
 */
#include "platform/store/sqlite/stored_rows.h"

#include <sqlite3.h>

#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

namespace {
// IF NOT EXISTS lets this run at every writable opening. The primary key on key is what the ON
// CONFLICT(key) clause of the later writes relies on.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings_int (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS settings_text (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";

// NULL becomes an empty string. The length comes from SQLite, so text with a zero byte inside is
// not cut short.
std::string columnText(sqlite3_stmt* s, int i) {
    // The text must be fetched before its byte count: this call may convert the value, and the
    // count then refers to the converted form.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? std::string(p, size_t(sqlite3_column_bytes(s, i))) : std::string();
}

// A stored number as the 64-bit integer it stands for; reals saturate, text reads as its number.
int64_t columnInt(sqlite3_stmt* s, int i) {
    if (sqlite3_column_type(s, i) == SQLITE_FLOAT) {
        const double d = sqlite3_column_double(s, i);
        // The bound lies just under 2^63 (about 9.223e18), beyond which the cast below would be
        // undefined. So 1e300 gives INT64_MAX, while 2.9 is cut to 2.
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
    // SQLITE_STATIC makes no copy, so table must outlive the step below, which it does.
    sqlite3_bind_text(q, 1, table, -1, SQLITE_STATIC);
    rc = sqlite3_step(q);
    exists = rc == SQLITE_ROW;
    sqlite3_finalize(q);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Hands each row to onRow as it is stepped, so rows in front of a failure have already been
// delivered when the error code returns. A missing table counts as success with no rows, as in a
// new file.
template <class OnRow>
int readTable(sqlite3* db, const char* table, OnRow onRow) {
    bool exists = false;
    if (int rc = tableExists(db, table, exists); rc != SQLITE_OK || !exists) return rc;
    sqlite3_stmt* q = nullptr;
    const std::string sql = std::string("SELECT key, value FROM ") + table + ";";
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) onRow(q);
    sqlite3_finalize(q);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs one statement for every entry, the key as parameter 1 and the value as parameter 2 through
// bindValue. It stops at the first failure and leaves undoing the earlier rows to the caller's
// transaction.
int upsert(sqlite3* db, const char* sql, const auto& rows, auto bindValue) {
    if (rows.empty()) return SQLITE_OK;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    for (const auto& [key, value] : rows) {
        sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
        bindValue(s, value);
        rc = sqlite3_step(s);
        // Reset makes the statement ready for the next entry and releases the bound row's use; rc
        // keeps the result of the step itself.
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) break;
        // Without this a full run would end with SQLITE_DONE, which callers would take for a
        // failure.
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc;
}
}  // namespace

// The text table is read even when the integer table failed, so whatever is readable in either
// ends up in rows. The first failure is the one returned.
int readStoredRows(sqlite3* db, StoredRows& rows) {
    int rc = readTable(db, "settings_int",
                       [&](sqlite3_stmt* q) { rows.ints[columnText(q, 0)] = columnInt(q, 1); });
    const int rcText = readTable(db, "settings_text",
                                 [&](sqlite3_stmt* q) { rows.strings[columnText(q, 0)] = columnText(q, 1); });
    return rc != SQLITE_OK ? rc : rcText;
}

// Only the first row counts: a sound file answers with the single row "ok". Any other text is
// returned as SQLITE_CORRUPT although the connection itself reports no error, which is how
// openWith tells a failed check from a failing call.
int checkIntegrity(sqlite3* db) {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &q, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(q);
    if (rc == SQLITE_ROW) rc = columnText(q, 0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    sqlite3_finalize(q);
    return rc;
}

// A non-zero application id decides alone. With id 0, SQLite's default for an unmarked file, the
// file is ours if it has settings_int or has nothing in its schema. When the result is SQLITE_OK
// and ours is false, owner holds the reason; on another result neither should be relied on.
int findOwner(sqlite3* db, bool& ours, std::string& owner) {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA application_id;", -1, &q, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(q);
    const int64_t id = rc == SQLITE_ROW ? sqlite3_column_int64(q, 0) : 0;
    sqlite3_finalize(q);
    if (rc != SQLITE_ROW) return rc;
    char hex[16];
    // The id is a signed 32-bit number; going through uint32_t keeps it at eight digits, so -1
    // prints as FFFFFFFF.
    std::snprintf(hex, sizeof hex, "%08llX", static_cast<unsigned long long>(uint32_t(id)));
    ours = id == kApplicationId;
    if (id != 0) {
        if (!ours)
            owner = std::string("it is marked as another program's database (application id 0x") + hex + ")";
        return SQLITE_OK;
    }
    bool settings = false;
    if ((rc = tableExists(db, "settings_int", settings)) != SQLITE_OK) return rc;
    if ((rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master;", -1, &q, nullptr)) != SQLITE_OK)
        return rc;
    rc = sqlite3_step(q);
    const bool empty = rc == SQLITE_ROW && sqlite3_column_int(q, 0) == 0;
    sqlite3_finalize(q);
    if (rc != SQLITE_ROW) return rc;
    ours = settings || empty;
    if (!ours) owner = "it is another program's database (it has tables, none of them the game's settings)";
    return SQLITE_OK;
}

// Call it only after findOwner has accepted the file, since it adds tables and the mark to
// whatever is open.
int createSettingsTables(sqlite3* db) {
    const int rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool marked = false;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA application_id;", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
        marked = sqlite3_column_int64(q, 0) == kApplicationId;
    sqlite3_finalize(q);
    if (marked) return SQLITE_OK;  // a file already marked takes no write at opening (a full disk)
    const std::string mark = "PRAGMA application_id=" + std::to_string(kApplicationId) + ";";
    return sqlite3_exec(db, mark.c_str(), nullptr, nullptr, nullptr);
}

// All or nothing when it opens its own transaction, so flushKept can keep every value after a
// failure and write them all again. Inside a caller's transaction it neither commits nor rolls
// back.
int writeStoredRows(sqlite3* db, const StoredRows& rows) {
    const bool own = sqlite3_get_autocommit(db) != 0;
    if (own) {
        // IMMEDIATE takes the write lock at once, so a busy file is met here, before any row is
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
    // A COMMIT refused by a lock leaves the transaction open, while some errors, such as a full
    // disk, may already have rolled it back. The autocommit test tells the two apart, and rc keeps
    // the first failure.
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0)
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    return rc;
}

namespace {
// The names and creating statements of the tables of an attached file other than the settings'.
int otherTables(sqlite3* db, const std::string& from, std::vector<std::pair<std::string, std::string>>& out) {
    sqlite3_stmt* q = nullptr;
    const std::string sql = "SELECT name, sql FROM \"" + from +
                            "\".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' AND name NOT "
                            "IN ('settings_int', 'settings_text');";
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) out.emplace_back(columnText(q, 0), columnText(q, 1));
    sqlite3_finalize(q);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Makes a name usable as an SQL identifier by doubling inner quotes: a"b becomes "a""b".
std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (const char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Copies the rows of one table: read row by row, so that the rows in front of a damaged page still
// come, then written in one transaction (a read that meets the damage can end the one it is in).
size_t carryRows(sqlite3* db, const std::string& from, const std::string& table) {
    std::vector<std::vector<sqlite3_value*>> rows;
    sqlite3_stmt* read = nullptr;
    const std::string select = "SELECT * FROM " + quoted(from) + "." + quoted(table) + ";";
    int columns = 0;
    if (sqlite3_prepare_v2(db, select.c_str(), -1, &read, nullptr) == SQLITE_OK) {
        columns = sqlite3_column_count(read);
        while (sqlite3_step(read) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            // A column's value is valid only until the next step, so each is duplicated; the
            // copies are freed at the end of the function.
            for (int i = 0; i < columns; ++i) row.push_back(sqlite3_value_dup(sqlite3_column_value(read, i)));
        }
    }
    sqlite3_finalize(read);
    size_t carried = 0;
    std::string insert = "INSERT OR IGNORE INTO main." + quoted(table) + " VALUES(";
    // One placeholder per column: three columns give "?, ?, ?".
    for (int i = 0; i < columns; ++i) insert += i ? ", ?" : "?";
    sqlite3_stmt* write = nullptr;
    if (!rows.empty() && sqlite3_prepare_v2(db, (insert + ");").c_str(), -1, &write, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK) {
        for (const auto& row : rows) {
            for (int i = 0; i < columns; ++i) sqlite3_bind_value(write, i + 1, row[size_t(i)]);
            // A refused row ends the loop, but the rows before it still go to the COMMIT.
            if (sqlite3_step(write) != SQLITE_DONE) break;
            sqlite3_reset(write);
            ++carried;
        }
        if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            // Nothing was kept if the commit failed, so the count goes back to zero.
            sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
            carried = 0;
        }
    }
    sqlite3_finalize(write);
    for (auto& row : rows)
        for (sqlite3_value* v : row) sqlite3_value_free(v);
    return carried;
}
}  // namespace

// Works as far as it can: a failed listing still leaves the names found before it, and a table
// that cannot be created, for instance because main already has it, is passed over. The stored
// CREATE text names no database, so the table is made in main rather than in the attached file.
size_t carryOtherTables(sqlite3* db, const std::string& from) {
    std::vector<std::pair<std::string, std::string>> tables;
    (void)otherTables(db, from, tables);
    size_t carried = 0;
    for (const auto& [name, create] : tables)
        if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
            carried += carryRows(db, from, name);
    return carried;
}
