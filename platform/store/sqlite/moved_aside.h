// platform/store/sqlite/moved_aside.h
// Keeping a damaged settings file under a name of its own without ever overwriting an earlier one:
// "<file>.damaged-<local date and time>", with "-2", "-3" ... when that is taken. The file gets its
// second name while it still holds its first, so that a kill at any moment leaves it findable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Gives the file its new name as well (a second link, or a copy where the file system has no
// links) and returns it; nothing, with error set to the cause, when that cannot be done.
std::optional<std::filesystem::path> keepUnderNewName(const std::filesystem::path& file, std::string& error);
// Moves the file's write-ahead log and shared-memory index, when there are any, beside the name the
// file is kept under, so that they never meet a new file of the old name.
void moveSideFilesAlong(const std::filesystem::path& file, const std::filesystem::path& kept);
