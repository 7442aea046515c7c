/*
 * Both writers go through one function that echoes to stderr, then stores the line and drops the
 * oldest beyond the capacity.
 */
#include "platform/core/log.h"

#include <cstdio>

void Log::info(std::string_view text) {
    add(Level::Info, text);
}
void Log::error(std::string_view text) {
    add(Level::Error, text);
}

void Log::add(Level level, std::string_view text) {
    if (level == Level::Error || m_echo) {
        // A string_view need not end in a null, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", level == Level::Error ? "error: " : "", int(text.size()),
                     text.data());
    }
    m_lines.push_back({level, std::string(text)});
    while (m_lines.size() > m_capacity) m_lines.pop_front();
}

bool Log::contains(std::string_view text) const {
    return count(text) > 0;
}

int Log::count(std::string_view text) const {
    int n = 0;
    for (const auto& l : m_lines) n += l.text == text;
    return n;
}
