// launch/asset_location.h
// Finds the asset folder of a launch, so that a moved or installed executable reads its texts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The folders tried, in order: the one given on the command line alone when there is one;
// otherwise `assets/` beside the executable (the build tree) and `../share/towerhop/` above it
// (an install prefix).
[[nodiscard]] std::vector<std::filesystem::path> assetCandidates(const std::filesystem::path& exeDir,
                                                                 const std::string& given);
// The first candidate holding the static text resource, or nullopt with `looked` listing them.
[[nodiscard]] std::optional<std::filesystem::path> findAssetFolder(const std::filesystem::path& exeDir,
                                                                   const std::string& given,
                                                                   std::string& looked);
// The folder of the running executable (from /proc/self/exe), or the working folder.
[[nodiscard]] std::filesystem::path executableDir();
