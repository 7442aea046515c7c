/*
 * Probes candidate folders in order for the marker file, using error codes so that an unreadable
 * path counts as a miss instead of throwing.
 */
#include "launch/asset_location.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {
// The file that marks a folder as the game's assets.
constexpr const char* kMarker = "static_texts.txt";
}  // namespace

std::vector<fs::path> assetCandidates(const fs::path& exeDir, const std::string& given) {
    if (!given.empty()) return {fs::path(given)};
    // For /opt/bin this gives /opt/bin/assets, then /opt/share/towerhop.
    return {exeDir / "assets", exeDir.parent_path() / "share" / "towerhop"};
}

std::optional<fs::path> findAssetFolder(const fs::path& exeDir, const std::string& given,
                                        std::string& looked) {
    looked.clear();
    for (const auto& dir : assetCandidates(exeDir, given)) {
        std::error_code ec;
        if (fs::is_regular_file(dir / kMarker, ec)) return dir;
        // On success this holds just the folders that missed before the match.
        looked += (looked.empty() ? "" : ", ") + dir.string();
    }
    return std::nullopt;
}

fs::path executableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the working folder can't be read either, the result is an empty path.
    if (ec || exe.empty()) return fs::current_path(ec);
    return exe.parent_path();
}
