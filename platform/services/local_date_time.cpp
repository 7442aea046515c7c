/*
 * Converts between local seconds and their fixed 19-character text. Both directions use the UTC
 * calendar types purely for date arithmetic, with no time zone applied, so a whole second written
 * by one is read back unchanged by the other.
 */
#include "platform/services/local_date_time.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

namespace {
namespace ch = std::chrono;

// Reads a run of exactly n decimal digits at text[at].
std::optional<int> digits(std::string_view text, size_t at, size_t n) {
    if (at + n > text.size()) return std::nullopt;
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        const char c = text[i];
        // Signs and spaces are refused too, so "+1" is not a two-digit number.
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}
}  // namespace

std::string formatLocalDateTime(LocalDateTime t) {
    // Floor also rounds down before 1970: -0.5 becomes -1, written as 1969-12-31 23:59:59, where a
    // plain cast would give 0.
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
    // The exact length rules out trailing characters and keeps the fixed indexes below in range.
    if (text.size() != kLayout.size()) return std::nullopt;
    for (size_t i : {4u, 7u, 10u, 13u, 16u})
        if (text[i] != kLayout[i]) return std::nullopt;
    const auto y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
    const auto h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    const ch::year_month_day ymd{ch::year(*y), ch::month(unsigned(*mo)), ch::day(unsigned(*d))};
    // ok() knows month lengths and leap years, so 2023-02-29 is refused.
    if (!ymd.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    const auto at = ch::sys_days(ymd) + ch::hours(*h) + ch::minutes(*mi) + ch::seconds(*s);
    return LocalDateTime{double(at.time_since_epoch().count())};
}
