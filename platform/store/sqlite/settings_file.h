// platform/store/sqlite/settings_file.h
// What the settings store asks of the file and its folder outside SQLite's own calls: the file as a
// URI of the store's own making, whether this launch may write it, the log and index beside it,
// and the cause of a failure in the words of one log line.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace settings_file {
inline constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;  // a writer's opening

// The real cause of a failure in words: SQLite's message, with the system's when it has one.
[[nodiscard]] std::string causeOf(sqlite3* db, int rc, bool integrity);
// The file as a URI, so that no part of a player's path ("file:", "?", "#") is ever read as an
// SQLite option; query is appended as the URI's options when given.
[[nodiscard]] std::string uriOf(const std::filesystem::path& p, const char* query = nullptr);
// The file as a URI that reads it without locks, its write-ahead log or its shared-memory index, and
// creates nothing beside it: the way to read a file another process holds locked, or one this
// launch may not write (an index made now would carry the file's read-only mode and shut out every
// later writer).
[[nodiscard]] std::string immutableUri(const std::filesystem::path& p);
// Why this launch may not write the file, judged from its permissions before SQLite opens it (and
// leaves its log and index beside it); empty when it may.
[[nodiscard]] std::string whyNotWritable(const std::filesystem::path& file);
// A write-ahead log with frames in it: what the last launch wrote and no checkpoint has yet moved
// into the file. Reading the file alone would miss it.
[[nodiscard]] bool logHoldsData(const std::filesystem::path& file);
// The folders of the path that are missing, each made readable by the player alone: progress and
// analytics are nobody else's business, whatever the umask.
void createPrivateFolders(const std::filesystem::path& dir);
void removeQuietly(const std::filesystem::path& p);
// A rename is on the disk only once its folder is.
void syncFolderOf(const std::filesystem::path& file);
// "1 stored value", "3 stored values".
[[nodiscard]] std::string values(size_t n);
}  // namespace settings_file
