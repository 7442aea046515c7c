// Fuzzing the stored-time parser: the daily gift parses "上次周期领奖时间" every frame, and a damaged
// or hand-edited settings file can hold any text there. Nothing may crash, and any text the parser
// accepts must be exactly what the writer writes for that moment.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/local_date_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto t = parseLocalDateTime(text)) {
        if (formatLocalDateTime(*t) != text) __builtin_trap();
        if (parseLocalDateTime(formatLocalDateTime(*t))->seconds != t->seconds) __builtin_trap();
    }
    return 0;
}
