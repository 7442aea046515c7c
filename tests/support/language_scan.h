// tests/support/language_scan.h
// Tells which language a text is written in: Han characters (and CJK punctuation) mark Chinese,
// a run of two or more Latin letters marks a word of English. Digits, signs, web addresses and
// single letters such as the P of 720P belong to neither.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace language_scan {
// The next UTF-8 character of s at i (advancing i); a stray byte reads as itself.
inline unsigned next(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    unsigned cp = n == 1 ? c : c & (0x3Fu >> (n - 1));
    for (int k = 1; k < n && i + k < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    i += size_t(n);
    return cp;
}

inline bool isHan(unsigned cp) {
    return (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

inline bool hasHan(std::string_view s) {
    for (size_t i = 0; i < s.size();)
        if (isHan(next(s, i))) return true;
    return false;
}

inline bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// s with its web addresses (a run of letters, digits and . / : - with a dot between two letters,
// such as towerhop.net) blanked out: an address is a word of neither language.
inline std::string withoutAddresses(std::string_view s) {
    std::string out(s);
    const auto part = [](char c) {
        return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '/' || c == ':' || c == '-';
    };
    for (size_t i = 0; i < out.size();) {
        size_t j = i;
        while (j < out.size() && part(out[j])) ++j;
        bool address = false;
        for (size_t k = i + 1; k + 1 < j; ++k)
            address = address || (out[k] == '.' && isAsciiLetter(out[k - 1]) && isAsciiLetter(out[k + 1]));
        if (address) std::fill(out.begin() + long(i), out.begin() + long(j), ' ');
        i = j > i ? j : i + 1;
    }
    return out;
}

// The first run of two or more ASCII letters in s outside web addresses, or "" when there is none.
inline std::string latinWord(std::string_view text) {
    const std::string plain = withoutAddresses(text);
    const std::string_view s = plain;
    size_t start = 0, length = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
        const bool letter = i < s.size() && isAsciiLetter(s[i]);
        if (letter) {
            if (length++ == 0) start = i;
            continue;
        }
        if (length >= 2) return std::string(s.substr(start, length));
        length = 0;
    }
    return "";
}
}  // namespace language_scan
