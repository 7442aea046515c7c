// localisation/text_format.h
// The key/value text format of language resources: one entry per line (a line ends at CR, LF or
// CR LF; blank lines are skipped), key and value split at "#$#" or "灬", nothing trimmed. Pieces
// after the second are ignored. A line without a separator, or with a key already read, is a fault
// of the resource: it is reported with its 1-based line number and skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace text_format {
inline constexpr std::string_view 分隔符 = "#$#";
inline constexpr std::string_view 分隔字 = "灬";  // U+706C, what 分隔符 is read as

struct 条目 {
    std::string key;
    std::string value;
    int line = 0;  // 1-based line of the resource
};

struct 错误 {
    int line = 0;         // 1-based line of the resource
    std::string message;  // what is wrong with it
};

struct 结果 {
    std::vector<条目> entries;  // valid entries, in file order
    std::vector<错误> errors;   // faulty lines, in file order
};

// Splits a resource into entries; a repeated key is reported, its first entry kept. A leading
// byte-order mark is not part of the first key.
[[nodiscard]] 结果 解析(std::string_view text);
// Faults reported one line each before the rest are only counted.
inline constexpr size_t 逐条报告上限 = 10;
// The log lines for a resource's faults: the first 逐条报告上限 with their line numbers, then one
// line that counts the others, so a resource of a thousand bad lines does not flood the log.
[[nodiscard]] std::vector<std::string> 错误报告(std::string_view 资源名, const 结果& r);
// One line of the format: key, "#$#", value. After a key that ends in "#$" the separator is "灬",
// as "#$#" would run into the key and be found two bytes early.
[[nodiscard]] std::string 写成行(std::string_view key, std::string_view value);
}  // namespace text_format
