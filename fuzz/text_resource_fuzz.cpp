// Fuzzing the text-resource reader: any bytes, as a file on the player's disk could hold them, go
// through the UTF-8 check and the key/value parser. Nothing may crash, and what comes out must
// keep the reader's promises: well-formed UTF-8 only, unique keys, rising line numbers, and every
// entry written back as a line reads back as itself.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "localisation/text_format.h"
#include "platform/core/log.h"
#include "platform/services/text_resource.h"

namespace {
void require(bool ok) {
    if (!ok) __builtin_trap();
}

// A key and value the format can carry as a resource of one line: no separators, no line breaks,
// and no byte-order mark in front (at the start of a resource it is a mark, not text).
bool fitsOneLine(const text_format::条目& e) {
    if (e.key.rfind("\xEF\xBB\xBF", 0) == 0) return false;
    for (const std::string* s : {&e.key, &e.value})
        if (s->find_first_of("\r\n") != std::string::npos ||
            s->find(text_format::分隔符) != std::string::npos ||
            s->find(text_format::分隔字) != std::string::npos)
            return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log log;
    log.m_capacity = 16;
    const auto r = textResourceFromBytes("fuzz", std::string(reinterpret_cast<const char*>(data), size), log);
    require(firstInvalidUtf8(r->text) == std::string::npos);
    require(r->text.empty() || log.lines().empty());
    const auto parsed = text_format::解析(r->text);
    std::set<std::string> keys;
    int lastLine = 0;
    for (const auto& e : parsed.entries) {
        require(keys.insert(e.key).second);
        require(e.line > lastLine);
        lastLine = e.line;
        if (!fitsOneLine(e)) continue;
        const auto again = text_format::解析(text_format::写成行(e.key, e.value));
        require(again.entries.size() == 1 && again.entries[0].key == e.key &&
                again.entries[0].value == e.value);
    }
    require(text_format::错误报告("fuzz", parsed).size() <= text_format::逐条报告上限 + 1);
    return 0;
}
