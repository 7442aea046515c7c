// platform/store/sqlite/stored_rows.h
// The settings tables of one SQLite file as plain maps, read row by row so that a damaged file still
// gives every row in front of the damage, and written back in one transaction.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct sqlite3;

struct StoredRows {
    std::map<std::string, int64_t, std::less<>> ints;         // settings_int, as stored (64-bit)
    std::map<std::string, std::string, std::less<>> strings;  // settings_text
    [[nodiscard]] size_t size() const { return ints.size() + strings.size(); }
};

// Every readable row of both tables into rows (tables that do not exist yet read as empty). Returns
// SQLITE_OK, or the first failure; the rows read before it stay in rows.
int readStoredRows(sqlite3* db, StoredRows& rows);
// Runs SQLite's quick integrity check. Returns SQLITE_OK when it passes, SQLITE_CORRUPT when it
// reports damage, or the failure that stopped it (a lock, an I/O error).
int checkIntegrity(sqlite3* db);
// The mark in the file's header that says it is this game's settings file ("THop").
inline constexpr int32_t kApplicationId = 0x54486F70;
// Whose file this is: this game's (marked, or an earlier build's unmarked file with the settings
// tables, or a new empty one), or another program's, in which case owner is set to a description.
int findOwner(sqlite3* db, bool& ours, std::string& owner);
// Creates the two tables when they are missing and marks the file as this game's. Returns the
// SQLite result.
int createSettingsTables(sqlite3* db);
// Writes rows over whatever the tables hold for the same keys, in one transaction; the caller's
// transaction is used when one is open.
int writeStoredRows(sqlite3* db, const StoredRows& rows);
// Copies every other table of the attached file `from` (the analytics outbox) into the main file,
// each row in front of the first that cannot be read. Returns the rows copied.
size_t carryOtherTables(sqlite3* db, const std::string& from);
