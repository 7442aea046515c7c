#include "localisation/language_choice.h"

#include <cstdlib>

#include "platform/store/settings_store.h"

namespace 语言选择 {

环境读取 进程环境() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

bool 是中文区域(std::string_view locale) {
    // The language part ends where the territory, code set or modifier begins: zh_TW, zh.UTF-8,
    // zh@stroke. "zhx" is some other language.
    if (locale.substr(0, 2) != "zh") return false;
    return locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@' || locale[2] == '-';
}

std::string 系统语言(const 环境读取& env) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env(name);
        if (value && *value) return 是中文区域(value) ? k中文 : k英文;
    }
    return k英文;
}

std::string 当前语言(const SettingsStore& store, const 环境读取& env) {
    const std::string stored = store.getString(k存档键);
    if (stored == k中文 || stored == k英文) return stored;
    return 系统语言(env);
}

void 保存选择(SettingsStore& store, const std::string& 语言) {
    store.setString(k存档键, 语言);
}

std::string 静态文本文件(const std::string& 语言) {
    return 语言 == k中文 ? "static_texts.txt" : "static_texts_en.txt";
}

}  // namespace 语言选择
