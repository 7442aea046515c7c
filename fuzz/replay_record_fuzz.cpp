// Fuzzing the replay reader: `--replay FILE` and the kept runs of the settings file read bytes that
// a player may have cut short, edited or swapped for anything. Nothing may crash, and a record
// read must write bytes that read back as the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "launch/replay_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ReplayRead read = decodeReplay(bytes, "1.0.0");
    if (read.record) {
        const std::string written = encodeReplay(*read.record);
        const ReplayRead again = decodeReplay(written, "1.0.0");
        if (!again.record || encodeReplay(*again.record) != written) __builtin_trap();
    }
    if (read.record.has_value() != (read.fault == ReplayFault::None)) __builtin_trap();
    if (const auto text = fromBase64(bytes); text && toBase64(*text) != bytes) __builtin_trap();
    return 0;
}
