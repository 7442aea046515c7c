// The key/value text format: line breaks, separators, empty keys, and faulty lines by number.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "localisation/text_format.h"

namespace {
using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs entriesOf(const text_format::结果& r) {
    Pairs out;
    for (const auto& e : r.entries) out.emplace_back(e.key, e.value);
    return out;
}
}  // namespace

TEST(TextFormat, SplitsEntriesAndKeyFromValue) {
    struct Case {
        const char* what;
        std::string text;
        Pairs expected;
    };
    const std::vector<Case> cases{
        {"LF only", "k1#$#v1\nk2#$#v2", {{"k1", "v1"}, {"k2", "v2"}}},
        {"CR LF, blank lines, trailing break", "k1#$#v1\r\n\r\n\nk2#$#v2\r\n", {{"k1", "v1"}, {"k2", "v2"}}},
        {"lone CR", "k1#$#v1\rk2#$#v2", {{"k1", "v1"}, {"k2", "v2"}}},
        {"pieces after the second are ignored", "a#$#b#$#c", {{"a", "b"}}},
        {"灬 separates as well", "a灬b", {{"a", "b"}}},
        {"mixed separators", "a灬b#$#c", {{"a", "b"}}},
        {"entry starting with the separator has the empty key", "#$#x", {{"", "x"}}},
        {"nothing is trimmed", " a #$# b ", {{" a ", " b "}}},
        {"empty value", "a#$#", {{"a", ""}}},
    };
    for (const auto& c : cases) {
        const auto r = text_format::解析(c.text);
        EXPECT_EQ(entriesOf(r), c.expected) << c.what;
        EXPECT_TRUE(r.errors.empty()) << c.what;
    }
}

TEST(TextFormat, ReportsFaultyLinesByNumberAndKeepsTheRest) {
    // Line 2 has no separator; line 5 (after a CR LF and a blank line) repeats the key of line 1.
    const auto r = text_format::解析("a#$#1\nno separator\r\nb#$#2\n\na#$#3\nc#$#4");
    EXPECT_EQ(entriesOf(r), (Pairs{{"a", "1"}, {"b", "2"}, {"c", "4"}}));
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_EQ(r.errors[0].line, 2);
    EXPECT_EQ(r.errors[1].line, 5);
    EXPECT_NE(r.errors[1].message.find("\"a\""), std::string::npos) << r.errors[1].message;
}

TEST(TextFormat, WrittenLinesReadBackAsTheSameEntries) {
    // The last key ends as the separator begins (an input the fuzzer found).
    const Pairs table{
        {"开始游戏", "开始游戏"}, {"", "empty key"}, {"score", "Score: "}, {"本次得分#$", "#Score: "}};
    std::string text;
    for (const auto& [k, v] : table) text += text_format::写成行(k, v) + "\n";
    EXPECT_EQ(entriesOf(text_format::解析(text)), table);
}

// Only the resource's leading mark is dropped: one that starts a later line is part of its key
// (an input the fuzzer found).
TEST(TextFormat, AByteOrderMarkIsNotPartOfTheFirstKey) {
    EXPECT_EQ(entriesOf(text_format::解析("\xEF\xBB\xBF游戏失败#$#Failure\n")),
              (Pairs{{"游戏失败", "Failure"}}));
    EXPECT_EQ(entriesOf(text_format::解析("key#$#eor\r\xEF\xBB\xBFo#$#\nkeeykrey")),
              (Pairs{{"key", "eor"}, {"\xEF\xBB\xBFo", ""}}));
}

// A thousand faulty lines are reported as the first few by number and one line for the rest.
TEST(TextFormat, ManyFaultyLinesAreSummarised) {
    std::string text = "好#$#good\n";
    for (int i = 0; i < 1000; ++i) text += "no separator here\n";
    const auto r = text_format::解析(text);
    ASSERT_EQ(r.errors.size(), 1000u);
    const auto lines = text_format::错误报告("static_texts.txt", r);
    ASSERT_EQ(lines.size(), text_format::逐条报告上限 + 1);
    EXPECT_EQ(lines[0], "static_texts.txt line 2: no separator \"#$#\" in the entry; entry skipped");
    EXPECT_EQ(lines.back(),
              "static_texts.txt: 990 more faulty lines skipped (1000 in all, the last on line 1001)");
    EXPECT_EQ(entriesOf(r), (Pairs{{"好", "good"}})) << "the good entry is kept";
    const auto few = text_format::解析("a\nb\n");
    EXPECT_EQ(text_format::错误报告("t", few).size(), 2u) << "a few faults are each reported";
}
