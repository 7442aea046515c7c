// platform/services/text_resource.h
// A text resource: a named block of UTF-8 text read whole (the static language table ships as one).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class Log;

struct TextResource {
    std::string name;  // where it came from, for messages
    std::string text;  // the whole content as UTF-8, without a leading byte-order mark
};

// The longest text resource read; the static language table is a few kilobytes.
inline constexpr uintmax_t kMaxTextResourceBytes = uintmax_t(16) << 20;

// Reads a file whole into a resource. A path that is not a regular file (a folder, a device such as
// /dev/zero, a pipe), a file longer than kMaxTextResourceBytes, one that cannot be read, or one that
// is not UTF-8 logs one line naming the cause and gives an empty resource with that name, so its
// readers find nothing in it, as for a missing file, and the game goes on.
std::shared_ptr<TextResource> loadTextResource(const std::filesystem::path& path, Log& log);
// The same for bytes already in memory: a byte-order mark is dropped, text that is not UTF-8 gives
// one line and an empty resource.
std::shared_ptr<TextResource> textResourceFromBytes(std::string name, std::string bytes, Log& log);
// The offset of the first byte that does not belong to well-formed UTF-8 (overlong forms,
// surrogates and code points past U+10FFFF included), or npos when all of it does.
[[nodiscard]] size_t firstInvalidUtf8(std::string_view bytes);
