/*
 * Turns resource text into entries and faults, and entries back into lines. 解析 cuts the text at
 * line breaks and hands each non-empty line to readEntry, which first rewrites the separators to
 * one form and then splits. One set of seen keys serves the whole parse, so repeats are caught
 * across lines.
 */
#include "localisation/text_format.h"

#include <unordered_set>

namespace text_format {
namespace {
// The entry with every "#$#" turned into "灬".
std::string normalised(std::string_view entry) {
    std::string out;
    out.reserve(entry.size());
    size_t i = 0;
    while (i < entry.size()) {
        // Matches go left to right without overlap: a#$#$#b becomes a灬$#b, with one separator
        // only.
        if (entry.substr(i, 分隔符.size()) == 分隔符) {
            out += 分隔字;
            i += 分隔符.size();
        } else {
            out += entry[i++];
        }
    }
    return out;
}

void readEntry(std::string_view raw, int line, std::unordered_set<std::string>& seen, 结果& r) {
    const std::string e = normalised(raw);
    const size_t a = e.find(分隔字);
    if (a == std::string::npos) {
        r.errors.push_back({line, "no separator \"#$#\" in the entry"});
        return;
    }
    // Offsets count bytes, and 灬 takes three in UTF-8: for x灬y灬z, a is 1, valueStart 4 and b 5, so
    // the value is y.
    const size_t valueStart = a + 分隔字.size();
    const size_t b = e.find(分隔字, valueStart);
    std::string key = e.substr(0, a);
    std::string value = e.substr(valueStart, b == std::string::npos ? std::string::npos : b - valueStart);
    if (!seen.insert(key).second) {
        r.errors.push_back({line, "key \"" + key + "\" repeats an earlier entry"});
        return;
    }
    r.entries.push_back({std::move(key), std::move(value), line});
}
}  // namespace

结果 解析(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    结果 r;
    std::unordered_set<std::string> seen;
    int line = 1;
    size_t start = 0;
    // Runs one step past the last character so that a final line without a break is still read.
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        if (!atEnd && text[i] != '\r' && text[i] != '\n') continue;
        if (i > start) readEntry(text.substr(start, i - start), line, seen, r);
        if (atEnd) break;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;  // one break, CR LF
        ++line;
        start = i + 1;
    }
    return r;
}

std::vector<std::string> 错误报告(std::string_view 资源名, const 结果& r) {
    std::vector<std::string> lines;
    const std::string name(资源名);
    for (size_t i = 0; i < r.errors.size() && i < 逐条报告上限; ++i)
        lines.push_back(name + " line " + std::to_string(r.errors[i].line) + ": " + r.errors[i].message +
                        "; entry skipped");
    // With 13 faults, ten are listed and this line counts 3 more, 13 in all.
    if (r.errors.size() > 逐条报告上限)
        lines.push_back(name + ": " + std::to_string(r.errors.size() - 逐条报告上限) +
                        " more faulty lines skipped (" + std::to_string(r.errors.size()) +
                        " in all, the last on line " + std::to_string(r.errors.back().line) + ")");
    return lines;
}

std::string 写成行(std::string_view key, std::string_view value) {
    std::string l(key);
    // The length test must come first: for a shorter key, size() - 2 wraps round and substr
    // throws.
    const bool runsIntoKey = key.size() >= 2 && key.substr(key.size() - 2) == 分隔符.substr(0, 2);
    l += runsIntoKey ? 分隔字 : 分隔符;
    l += value;
    return l;
}
}  // namespace text_format
