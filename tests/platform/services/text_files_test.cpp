// Text resources are read byte for byte; writing lines replaces the file or names why it could not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/headless_url_opener.h"
#include "platform/services/text_files.h"
#include "platform/services/text_resource.h"

namespace fs = std::filesystem;

TEST(TextFiles, LinesWrittenAreReadBackWhole) {
    const fs::path file = fs::temp_directory_path() / "towerhop-text-files.txt";
    std::string error;
    ASSERT_TRUE(writeTextLines(file, {"old"}, error));
    ASSERT_TRUE(writeTextLines(file, {"a#$#b", "", "中文\r"}, error)) << error;
    Log log;
    EXPECT_EQ(loadTextResource(file, log)->text, "a#$#b\n\n中文\r\n") << "replaced, not appended";
    fs::remove(file);
    EXPECT_TRUE(log.lines().empty());
}

TEST(TextFiles, FailuresSayWhere) {
    std::string error;
    EXPECT_FALSE(writeTextLines("/nonexistent-towerhop-dir/x.txt", {"a"}, error));
    EXPECT_NE(error.find("/nonexistent-towerhop-dir/x.txt"), std::string::npos);
    Log log;
    const auto r = loadTextResource("/nonexistent-towerhop-dir/y.txt", log);
    EXPECT_TRUE(r->text.empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(UrlOpener, HeadlessLogsAndOpensNothing) {
    World w;
    UrlOpener& o = urlOpenerOf(w);
    EXPECT_FALSE(o.open("https://example.com/?a=1&b=$(x)"));
    EXPECT_EQ(&urlOpenerOf(w), &o) << "installed once";
    EXPECT_EQ(static_cast<HeadlessUrlOpener&>(o).requested(),
              (std::vector<std::string>{"https://example.com/?a=1&b=$(x)"}));
    EXPECT_TRUE(w.log().contains("url: not opened without a window: https://example.com/?a=1&b=$(x)"));
}
