// platform/core/log.h
// The diagnostic log of one World: every line is kept (a bounded tail) so tests and the run summary
// can read what the game said, and echoed to stderr when asked.
#pragma once

#include <deque>
#include <string>
#include <string_view>

class Log {
public:
    enum class Level { Info, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void info(std::string_view text);   // a diagnostic line
    void error(std::string_view text);  // a fault worth a reader's attention

    [[nodiscard]] const std::deque<Line>& lines() const { return m_lines; }
    [[nodiscard]] bool contains(std::string_view text) const;  // any line equal to text
    [[nodiscard]] int count(std::string_view text) const;      // lines equal to text
    void clear() { m_lines.clear(); }

    bool m_echo = false;       // also write info lines to stderr
    size_t m_capacity = 4096;  // lines kept before the oldest is dropped

private:
    void add(Level level, std::string_view text);
    std::deque<Line> m_lines;
};
