// Text resources are read byte for byte; writing lines replaces the file or names why it could not.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/headless_url_opener.h"
#include "platform/services/text_files.h"
#include "platform/services/text_resource.h"
#include "support/scratch_path.h"

namespace fs = std::filesystem;

TEST(TextFiles, LinesWrittenAreReadBackWhole) {
    const fs::path file = scratchPath("text-files.txt");
    std::string error;
    ASSERT_TRUE(writeTextLines(file, {"old"}, error));
    // Every line gets one "\n" after it, the last included, so the empty string becomes a blank
    // line. The carriage return belongs to the third line's own text and must come back untouched.
    ASSERT_TRUE(writeTextLines(file, {"a#$#b", "", "中文\r"}, error)) << error;
    Log log;
    EXPECT_EQ(loadTextResource(file, log)->text, "a#$#b\n\n中文\r\n") << "replaced, not appended";
    fs::remove(file);
    EXPECT_TRUE(log.lines().empty());
}

TEST(TextFiles, FailuresSayWhere) {
    std::string error;
    // The parent folder does not exist and writing does not create it, so the call fails and the
    // error has to carry the path.
    EXPECT_FALSE(writeTextLines("/nonexistent-towerhop-dir/x.txt", {"a"}, error));
    EXPECT_NE(error.find("/nonexistent-towerhop-dir/x.txt"), std::string::npos);
    Log log;
    const auto r = loadTextResource("/nonexistent-towerhop-dir/y.txt", log);
    // A failed load still hands back a resource to dereference; its text is empty and the reason
    // goes to the log.
    EXPECT_TRUE(r->text.empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(UrlOpener, HeadlessLogsAndOpensNothing) {
    World w;
    UrlOpener& o = urlOpenerOf(w);
    // The "&" and "$(x)" would mean something to a shell, so finding them unchanged in both the
    // request list and the log shows the address is kept as given. The result is false because
    // nothing was opened.
    EXPECT_FALSE(o.open("https://example.com/?a=1&b=$(x)"));
    EXPECT_EQ(&urlOpenerOf(w), &o) << "installed once";
    EXPECT_EQ(static_cast<HeadlessUrlOpener&>(o).requested(),
              (std::vector<std::string>{"https://example.com/?a=1&b=$(x)"}));
    EXPECT_TRUE(w.log().contains("url: not opened without a window: https://example.com/?a=1&b=$(x)"));
}

// Whatever the path holds, the game gets a resource (empty when unusable) and one line saying why.
TEST(TextFiles, AnUnusablePathGivesAnEmptyResourceAndOneLine) {
    const fs::path dir = scratchPath("text-unusable");
    fs::remove_all(dir);
    fs::create_directories(dir / "a folder.txt");
    // 0xE9 is "é" in Latin-1, but in UTF-8 it opens a three-byte sequence, and the newline after
    // it cannot continue one. Nine bytes come before it ("key", "#$#", "caf"), hence byte 9,
    // counted from 0, while the line is counted from 1.
    std::ofstream(dir / "latin1.txt", std::ios::binary) << "key#$#caf\xE9\n";
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);  // no writer: a read would wait for ever
    std::ofstream(dir / "huge.txt", std::ios::binary) << "key#$#value\n";
    // One byte over the limit is the smallest size that must be refused.
    fs::resize_file(dir / "huge.txt", kMaxTextResourceBytes + 1);  // sparse: no 16 MB written
    struct Case {
        fs::path path;
        const char* says;
    };
    // /dev/zero never ends and the pipe never gets a writer, so both have to be turned away by
    // their file type, before any read.
    for (const Case& c :
         {Case{dir / "a folder.txt", "is a folder"},
          Case{dir / "absent" / "x.txt", "No such file or directory"},
          Case{dir / "latin1.txt", "is not UTF-8 text (byte 9, line 1)"},
          Case{"/dev/zero", "is not a regular file"}, Case{dir / "pipe.txt", "is not a regular file"},
          Case{dir / "huge.txt", "longer than the 16 MB"}}) {
        Log log;
        const auto r = loadTextResource(c.path, log);
        EXPECT_TRUE(r->text.empty()) << c.path;
        // This has to be an ASSERT, since the next line indexes the first log entry.
        ASSERT_EQ(log.lines().size(), 1u) << c.path;
        EXPECT_NE(log.lines()[0].text.find(c.says), std::string::npos) << log.lines()[0].text;
    }
    fs::remove_all(dir);
}

TEST(TextFiles, UTF8IsCheckedByTheStandardsRules) {
    struct Case {
        std::string bytes;
        size_t firstBad;
    };
    constexpr size_t ok = std::string_view::npos;
    // The number is the offset where the bad sequence starts, not the byte that breaks it: "中"
    // fills bytes 0 to 2, so the cut-off character after it gives 3. C0 80 and E0 80 80 spell a
    // character in more bytes than it needs, ED A0 80 is a surrogate, and F4 90 80 80 lies beyond
    // U+10FFFF. The last case passes its length because a plain literal would stop at the NUL,
    // which is itself valid.
    for (const Case& c :
         {Case{"plain", ok}, Case{"中文#$#English", ok}, Case{"\xF0\x9F\x8E\x81 gift", ok}, Case{"a\x80", 1},
          Case{"\xC0\x80", 0}, Case{"x\xE0\x80\x80", 1}, Case{"\xED\xA0\x80", 0}, Case{"\xF4\x90\x80\x80", 0},
          Case{"\xF5\x80\x80\x80", 0}, Case{"中\xE6\x96", 3}, Case{std::string("a\0b", 3), ok}}) {
        EXPECT_EQ(firstInvalidUtf8(c.bytes), c.firstBad) << testing::PrintToString(c.bytes);
    }
}

TEST(TextFiles, AByteOrderMarkIsNotPartOfTheText) {
    Log log;
    // The three bytes EF BB BF are dropped from the front; left in, they would become part of the
    // first key.
    EXPECT_EQ(textResourceFromBytes("bom", "\xEF\xBB\xBFkey#$#值", log)->text, "key#$#值");
    EXPECT_TRUE(log.lines().empty());
}
