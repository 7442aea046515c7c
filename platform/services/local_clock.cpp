#include "platform/services/local_clock.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>

#include "platform/core/world.h"

namespace {
namespace ch = std::chrono;

// Reads a run of exactly n decimal digits at text[at].
std::optional<int> digits(std::string_view text, size_t at, size_t n) {
    if (at + n > text.size()) return std::nullopt;
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}
}  // namespace

std::string formatLocalDateTime(LocalDateTime t) {
    const auto whole = std::floor(t.seconds);
    const ch::sys_seconds s{ch::seconds(static_cast<long long>(whole))};
    const auto day = ch::floor<ch::days>(s);
    const ch::year_month_day ymd{day};
    const ch::hh_mm_ss hms{s - day};
    return fmt::format("{:04d}-{:02d}-{:02d} {:02d}:{:02d}:{:02d}", int(ymd.year()), unsigned(ymd.month()),
                       unsigned(ymd.day()), hms.hours().count(), hms.minutes().count(),
                       hms.seconds().count());
}

std::optional<LocalDateTime> parseLocalDateTime(std::string_view text) {
    constexpr std::string_view kLayout = "YYYY-MM-DD HH:MM:SS";
    if (text.size() != kLayout.size()) return std::nullopt;
    for (size_t i : {4u, 7u, 10u, 13u, 16u})
        if (text[i] != kLayout[i]) return std::nullopt;
    const auto y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
    const auto h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    const ch::year_month_day ymd{ch::year(*y), ch::month(unsigned(*mo)), ch::day(unsigned(*d))};
    if (!ymd.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    const auto at = ch::sys_days(ymd) + ch::hours(*h) + ch::minutes(*mi) + ch::seconds(*s);
    return LocalDateTime{double(at.time_since_epoch().count())};
}

LocalDateTime SystemLocalClock::now() const {
    const auto n = ch::system_clock::now();
    const std::time_t t = ch::system_clock::to_time_t(n);
    std::tm local{};
    localtime_r(&t, &local);
    // The wall clock's fields read as if they were UTC give local seconds since the epoch.
    const ch::sys_days day{ch::year_month_day{ch::year(local.tm_year + 1900),
                                              ch::month(unsigned(local.tm_mon + 1)),
                                              ch::day(unsigned(local.tm_mday))}};
    const double wall = double(day.time_since_epoch() / ch::seconds(1)) + local.tm_hour * 3600.0 +
                        local.tm_min * 60.0 + local.tm_sec;
    const double fraction = ch::duration<double>(n - ch::system_clock::from_time_t(t)).count();
    return {wall + fraction};
}

LocalClock& localClockOf(World& w) {
    if (auto* c = w.service<LocalClock>()) return *c;
    return w.setService<LocalClock>(std::make_unique<SystemLocalClock>());
}
