// localisation/language_choice.h
// Which language the screen speaks. The player's own choice, once made, is stored under a key of
// its own and wins; before any choice the system's locale decides: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty names it, as the C library reads them, and a
// Chinese locale (zh, zh_CN.UTF-8, zh_TW, ...) gives Chinese, anything else or nothing English.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class SettingsStore;

namespace 语言选择 {
inline constexpr const char* k中文 = "中文";
inline constexpr const char* k英文 = "英文";
// Stored string setting: "中文" or "英文" once the player has chosen; absent (empty) before.
inline constexpr const char* k存档键 = "界面语言";

// Reads one environment variable: null when it is not set.
using 环境读取 = std::function<const char*(const char*)>;
[[nodiscard]] 环境读取 进程环境();  // the process's own environment

[[nodiscard]] bool 是中文区域(std::string_view locale);
[[nodiscard]] std::string 系统语言(const 环境读取& env);
// The stored choice when it names one of the two languages, the system's language otherwise.
[[nodiscard]] std::string 当前语言(const SettingsStore& store, const 环境读取& env);
void 保存选择(SettingsStore& store, const std::string& 语言);

// The file, under the assets folder, of the static texts in that language.
[[nodiscard]] std::string 静态文本文件(const std::string& 语言);
}  // namespace 语言选择
