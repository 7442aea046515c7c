// platform/services/local_clock.h
// The device's local date and time: the moment now, its text form for stored settings and the
// parser that reads that form back, and the difference of two moments in seconds. The system clock
// reads the wall clock in the device's time zone; tests install a settable one as the World's
// service before anything asks for the clock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class World;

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

class LocalClock {
public:
    virtual ~LocalClock() = default;
    [[nodiscard]] virtual LocalDateTime now() const = 0;
};

// The device's wall clock in its current time zone.
class SystemLocalClock final : public LocalClock {
public:
    [[nodiscard]] LocalDateTime now() const override;
};

// A clock that stands still until a test sets or advances it.
class SettableLocalClock final : public LocalClock {
public:
    explicit SettableLocalClock(LocalDateTime start = {}) : m_now(start) {}
    [[nodiscard]] LocalDateTime now() const override { return m_now; }
    void set(LocalDateTime t) { m_now = t; }
    void advance(double seconds) { m_now.seconds += seconds; }

private:
    LocalDateTime m_now;  // the moment now() reports
};

// The World's clock: the one installed as a service, or the system clock installed on first use.
LocalClock& localClockOf(World& w);
