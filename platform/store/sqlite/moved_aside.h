// platform/store/sqlite/moved_aside.h
// Moving a damaged settings file out of the way without ever overwriting an earlier one: each gets
// a name of its own, "<file>.damaged-<local date and time>", with "-2", "-3" ... when that is taken.
// The file's write-ahead log and shared-memory index move with it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The new path, or nothing with error set to the cause when the file could not be moved.
std::optional<std::filesystem::path> moveAsideUnderNewName(const std::filesystem::path& file,
                                                           std::string& error);
