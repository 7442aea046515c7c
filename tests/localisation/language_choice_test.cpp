// The screen's language: the player's stored choice first, then the system locale, read from
// LC_ALL, LC_MESSAGES and LANG in that order; Chinese locales give Chinese, all else English.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "localisation/language_choice.h"
#include "platform/store/memory_store.h"

namespace {
// An environment made of the given variables only.
语言选择::环境读取 environment(std::map<std::string, std::string> vars) {
    // The map is moved into the reader, which therefore owns the strings it hands out: a returned
    // pointer is good for as long as the reader lives. An absent name gives null, as getenv does.
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}
}  // namespace

TEST(LanguageChoice, LocaleGivesChineseOnlyForChineseLocales) {
    struct Case {
        const char* lang;  // null: LANG unset
        const char* language;
    };
    // "zh" has to be the whole language part, ending at "_", "." or the end of the text. "zha_CN"
    // begins with the same two letters and still gives English, so a plain prefix test would fail
    // here.
    for (auto c : {Case{"zh_CN.UTF-8", "中文"}, Case{"zh_TW", "中文"}, Case{"zh", "中文"},
                   Case{"zh_HK.Big5@stroke", "中文"}, Case{"en_US", "英文"}, Case{"en_US.UTF-8", "英文"},
                   Case{"C", "英文"}, Case{"C.UTF-8", "英文"}, Case{"POSIX", "英文"}, Case{"zu_ZA", "英文"},
                   Case{"zha_CN", "英文"}, Case{"", "英文"}, Case{nullptr, "英文"}}) {
        std::map<std::string, std::string> vars;
        // A null leaves LANG out altogether, whereas "" sets it to an empty text; both end in
        // English.
        if (c.lang) vars["LANG"] = c.lang;
        EXPECT_EQ(语言选择::系统语言(environment(vars)), c.language) << (c.lang ? c.lang : "(unset)");
    }
}

TEST(LanguageChoice, TheFirstSetLocaleVariableDecides) {
    struct Case {
        std::map<std::string, std::string> vars;
        const char* language;
        const char* why;
    };
    // The first variable with a text settles it, even when it is not Chinese: LC_ALL=C stops the
    // search before LANG is read.
    const Case cases[] = {
        {{{"LC_ALL", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_US"}, {"LANG", "en_US"}}, "中文", "LC_ALL first"},
        {{{"LC_ALL", "C"}, {"LANG", "zh_CN.UTF-8"}}, "英文", "LC_ALL=C overrides LANG"},
        {{{"LC_MESSAGES", "zh_TW"}, {"LANG", "en_US"}}, "中文", "then LC_MESSAGES"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_CN"}}, "中文", "empty variables are skipped"},
        {{{"LC_CTYPE", "zh_CN"}}, "英文", "the character type says nothing of the language"},
    };
    for (const auto& c : cases) EXPECT_EQ(语言选择::系统语言(environment(c.vars)), c.language) << c.why;
}

TEST(LanguageChoice, TheStoredChoiceWinsOverTheLocale) {
    struct Case {
        const char* stored;
        const char* lang;
        const char* language;
    };
    // A stored value that is neither 中文 nor 英文 counts as no choice: 日文 falls through to the
    // Chinese locale.
    for (auto c :
         {Case{"", "zh_CN.UTF-8", "中文"}, Case{"英文", "zh_CN.UTF-8", "英文"}, Case{"中文", "C", "中文"},
          Case{"日文", "zh_CN.UTF-8", "中文"}, Case{"English", "C", "英文"}}) {
        // A new store for each case, so no choice carries over to the next.
        MemoryStore store;
        if (*c.stored) store.setString(语言选择::k存档键, c.stored);
        EXPECT_EQ(语言选择::当前语言(store, environment({{"LANG", c.lang}})), c.language)
            << "stored \"" << c.stored << "\", LANG " << c.lang;
    }
}
