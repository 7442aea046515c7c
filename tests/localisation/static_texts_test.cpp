// The static texts ship in both languages: the same keys, every line valid, and each file in its
// own language only.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "localisation/language_choice.h"
#include "localisation/text_format.h"
#include "platform/core/log.h"
#include "platform/services/text_resource.h"
#include "support/language_scan.h"

namespace {
// Loads a shipped static text file by the name 语言选择 gives for its language, parses it, and hands
// the entries and errors to the tests. One test compares the two languages by their key sets, the
// other scans the values for words of the wrong language.
text_format::结果 shipped(const std::string& language) {
    Log log;
    const auto r =
        loadTextResource(std::string(TOWERHOP_SOURCE_ASSETS) + "/" + 语言选择::静态文本文件(language), log);
    return text_format::解析(r->text);
}

std::set<std::string> keysOf(const text_format::结果& r) {
    std::set<std::string> keys;
    for (const auto& e : r.entries) keys.insert(e.key);
    return keys;
}
}  // namespace

TEST(StaticTexts, BothLanguagesHaveTheSameKeysAndNoFaultyLine) {
    const auto zh = shipped("中文");
    const auto en = shipped("英文");
    EXPECT_TRUE(zh.errors.empty()) << (zh.errors.empty() ? "" : zh.errors[0].message);
    EXPECT_TRUE(en.errors.empty()) << (en.errors.empty() ? "" : en.errors[0].message);
    // Two empty files would also have equal key sets, so this lower bound keeps the comparison
    // below meaningful.
    EXPECT_GT(zh.entries.size(), 20u) << "the Chinese texts loaded";
    EXPECT_EQ(keysOf(zh), keysOf(en));
}

TEST(StaticTexts, EachFileSpeaksOnlyItsOwnLanguage) {
    for (const auto& e : shipped("中文").entries)
        EXPECT_EQ(language_scan::latinWord(e.value), "") << e.key << ": " << e.value;
    // English values must also be non-empty; the Chinese loop makes no such demand.
    for (const auto& e : shipped("英文").entries) {
        EXPECT_FALSE(language_scan::hasHan(e.value)) << e.key << ": " << e.value;
        EXPECT_FALSE(e.value.empty()) << e.key;
    }
}
