// platform/services/asset_folder.h
// Where the game's read-only files (text resources) live for this launch. The launch finds the
// folder once; content asks it for a file by name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class AssetFolder {
public:
    explicit AssetFolder(std::filesystem::path dir) : m_dir(std::move(dir)) {}
    // No folder was found; `looked` names the places tried, for the one line that says so.
    [[nodiscard]] static AssetFolder missing(std::string looked) {
        AssetFolder a{{}};
        a.m_looked = std::move(looked);
        return a;
    }
    [[nodiscard]] bool found() const { return !m_dir.empty(); }
    [[nodiscard]] const std::string& looked() const { return m_looked; }
    // The path of a file of the folder; the file itself may be missing.
    [[nodiscard]] std::filesystem::path file(std::string_view name) const { return m_dir / name; }
    [[nodiscard]] const std::filesystem::path& dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;  // absolute or relative to the working folder; empty when missing
    std::string m_looked;         // where the launch looked, when missing
};
