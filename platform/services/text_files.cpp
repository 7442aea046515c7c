#include "platform/services/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/core/log.h"
#include "platform/services/text_resource.h"

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Bytes of the UTF-8 sequence led by c, or 0 when c cannot lead one.
int sequenceLength(unsigned char c) {
    // 80..BF only continue a sequence, C0 and C1 could only lead overlong two-byte forms, and F5
    // and up would pass U+10FFFF, so these fall through to 0.
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// The allowed range of the second byte after lead c; the later ones are always 80..BF.
bool secondByteFits(unsigned char lead, unsigned char c) {
    if (lead == 0xE0) return c >= 0xA0 && c <= 0xBF;  // no overlong three-byte forms
    if (lead == 0xED) return c >= 0x80 && c <= 0x9F;  // no surrogates
    if (lead == 0xF0) return c >= 0x90 && c <= 0xBF;  // no overlong four-byte forms
    if (lead == 0xF4) return c >= 0x80 && c <= 0x8F;  // nothing past U+10FFFF
    return c >= 0x80 && c <= 0xBF;
}

// Counts the line feeds before offset, so lines are numbered from 1: offset 3 in "a\nbc" has one
// before it and gives 2.
int lineAt(std::string_view bytes, size_t offset) {
    return 1 + int(std::count(bytes.begin(), bytes.begin() + std::ptrdiff_t(offset), '\n'));
}
}  // namespace

size_t firstInvalidUtf8(std::string_view b) {
    size_t i = 0;
    while (i < b.size()) {
        const auto lead = static_cast<unsigned char>(b[i]);
        const int n = sequenceLength(lead);
        // A sequence cut off by the end fails here: a final lone E2 has n = 3, so the loop below
        // never reads past the text.
        if (n == 0 || i + size_t(n) > b.size()) return i;
        for (int k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(b[i + size_t(k)]);
            // The offset returned is that of the lead byte, even when a later byte of the sequence
            // is the wrong one.
            if (k == 1 ? !secondByteFits(lead, c) : (c < 0x80 || c > 0xBF)) return i;
        }
        i += size_t(n);
    }
    return std::string_view::npos;
}

std::shared_ptr<TextResource> textResourceFromBytes(std::string name, std::string bytes, Log& log) {
    auto r = std::make_shared<TextResource>();
    r->name = std::move(name);
    // The mark goes before the check, so a reported byte offset counts from behind it.
    if (std::string_view(bytes).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.erase(0, kByteOrderMark.size());
    if (const size_t bad = firstInvalidUtf8(bytes); bad != std::string_view::npos) {
        log.error("text resource: " + r->name + " is not UTF-8 text (byte " + std::to_string(bad) +
                  ", line " + std::to_string(lineAt(bytes, bad)) + "); nothing of it is used");
        return r;
    }
    r->text = std::move(bytes);
    return r;
}

namespace {
// The whole content of a regular file of at most kMaxTextResourceBytes, or nothing with error set to
// why not. The file is opened without waiting (a pipe would block for ever) and judged by what was
// opened, so a file swapped for a device between a look and the read is refused too.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot read ") + path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> bytes;
    const std::string tooLong = path.string() + " is longer than the " +
                                std::to_string(kMaxTextResourceBytes >> 20) + " MB a text resource may hold";
    if (::fstat(fd, &st) != 0) {
        error = std::string("cannot read ") + path.string() + ": " + std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        error = path.string() + " is a folder, not a text file";
    } else if (!S_ISREG(st.st_mode)) {
        error = path.string() + " is not a regular file (a device, a pipe or a socket)";
    } else if (uintmax_t(st.st_size) > kMaxTextResourceBytes) {
        error = tooLong;
    } else {
        bytes.emplace();
        char buf[65536];
        ssize_t n = 0;
        while ((n = ::read(fd, buf, sizeof buf)) > 0 && bytes->size() <= kMaxTextResourceBytes)
            bytes->append(buf, size_t(n));
        if (n < 0) error = std::string("cannot read ") + path.string() + ": " + std::strerror(errno);
        if (bytes->size() > kMaxTextResourceBytes) error = tooLong;  // it grew while being read
        if (!error.empty()) bytes.reset();
    }
    ::close(fd);
    return bytes;
}
}  // namespace

std::shared_ptr<TextResource> loadTextResource(const std::filesystem::path& path, Log& log) {
    std::string error;
    auto bytes = readRegularFile(path, error);
    if (!bytes) {
        log.error("text resource: " + error + "; nothing of it is used");
        return textResourceFromBytes(path.string(), {}, log);
    }
    return textResourceFromBytes(path.string(), std::move(*bytes), log);
}

bool writeTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                    std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open " + path.string() + " for writing: " + std::strerror(errno);
        return false;
    }
    for (const auto& l : lines) out << l << '\n';
    // Buffered lines may reach the file only here, so a full disk can first show at this point;
    // without the flush the check below could pass too early.
    out.flush();
    if (!out) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
