// platform/services/local_date_time.h
// A moment on the local wall clock and its text form in stored settings: the writer and the
// parser that reads exactly that form back, and the difference of two moments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A moment on the local wall clock: seconds since 1970-01-01 00:00:00 local time, fractions kept.
// Wall time, not UTC, so a moment written as text reads back as the same date and time.
struct LocalDateTime {
    double seconds = 0;  // local seconds since 1970-01-01 00:00:00
};

// "YYYY-MM-DD HH:MM:SS": date, then the time to the whole second (fractions are dropped, towards
// the earlier second).
[[nodiscard]] std::string formatLocalDateTime(LocalDateTime t);
// Reads exactly the form formatLocalDateTime writes; anything else (another layout, a date that
// does not exist, trailing characters) gives nothing.
[[nodiscard]] std::optional<LocalDateTime> parseLocalDateTime(std::string_view text);
// Seconds from `from` to `to`, fractions kept; negative when `to` is earlier.
[[nodiscard]] inline double secondsBetween(LocalDateTime from, LocalDateTime to) {
    return to.seconds - from.seconds;
}
