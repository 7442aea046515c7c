// platform/services/text_files.h
// Writing a text file as lines: each line followed by a line feed, UTF-8 as given, the file replaced.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Returns false and sets error to one line naming the path and the cause when the file cannot be
// written whole.
bool writeTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                    std::string& error);
