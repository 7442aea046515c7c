// tests/support/scratch_path.h
// A path in the temporary folder that belongs to this test process alone: every build's suite on the
// machine shares /tmp, and a file named after the test only is another run's to overwrite or delete.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path scratchPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("towerhop-" + std::to_string(::getpid()) + "-" + name);
}
