// Where a launch finds its texts: beside the executable in the build tree, under share/towerhop/
// of an installed prefix (wherever the prefix was moved), or only where --assets says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "launch/asset_location.h"

namespace fs = std::filesystem;

namespace {
// A folder tree of the test's own, with an executable's folder and asset folders made on request.
class AssetLayout : public ::testing::Test {
protected:
    AssetLayout()
        : root(fs::temp_directory_path() /
               ("towerhop-assets-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(root);
        fs::create_directories(root / "prefix" / "bin");
    }
    ~AssetLayout() override { fs::remove_all(root); }

    // Makes a folder that holds the static texts, as the build and the install put them there.
    fs::path assets(const fs::path& relative) {
        const fs::path dir = root / relative;
        fs::create_directories(dir);
        std::ofstream(dir / "static_texts.txt") << "开始游戏#$#Play\n";
        return dir;
    }
    [[nodiscard]] fs::path exeDir() const { return root / "prefix" / "bin"; }

    fs::path root;
};
}  // namespace

// Each row a layout on disk (folders relative to the test's root; the executable sits in prefix/bin)
// and the folder the launch reads its texts from.
TEST_F(AssetLayout, TheLaunchReadsTheFirstFolderHoldingTheTexts) {
    struct Case {
        const char* layout;
        std::vector<const char*> withTexts, empty;
        const char* given;  // --assets, "" when not given
        const char* found;  // "" when none
    };
    const std::vector<Case> cases{
        {"installed, nothing beside the executable",
         {"prefix/share/towerhop"},
         {},
         "",
         "prefix/share/towerhop"},
        {"build tree", {"prefix/bin/assets"}, {}, "", "prefix/bin/assets"},
        {"both: the build tree's come first",
         {"prefix/bin/assets", "prefix/share/towerhop"},
         {},
         "",
         "prefix/bin/assets"},
        {"an empty assets/ beside it does not hide the install's",
         {"prefix/share/towerhop"},
         {"prefix/bin/assets"},
         "",
         "prefix/share/towerhop"},
        {"--assets", {"prefix/share/towerhop", "elsewhere"}, {}, "elsewhere", "elsewhere"},
        {"a wrong --assets is not made good by the install's", {"prefix/share/towerhop"}, {}, "missing", ""},
    };
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(exeDir());
        for (const char* d : c.withTexts) assets(d);
        for (const char* d : c.empty) fs::create_directories(root / d);
        const std::string given = *c.given ? (root / c.given).string() : "";
        std::string looked;
        const auto found = findAssetFolder(exeDir(), given, looked);
        const std::optional<fs::path> expected =
            *c.found ? std::optional<fs::path>(root / c.found) : std::optional<fs::path>();
        EXPECT_EQ(found, expected) << c.layout;
    }
}

TEST_F(AssetLayout, NoFolderFoundNamesEveryPlaceLooked) {
    std::string looked;
    EXPECT_EQ(findAssetFolder(exeDir(), "", looked), std::nullopt);
    EXPECT_EQ(looked,
              (exeDir() / "assets").string() + ", " + (root / "prefix" / "share" / "towerhop").string());
}
