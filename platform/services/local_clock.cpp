/*
 * Supplies local time as seconds on the wall clock, read from the system or counted from a World's
 * unscaled time.
 */
#include "platform/services/local_clock.h"

#include <chrono>
#include <ctime>
#include <memory>

#include "platform/core/world.h"

namespace {
namespace ch = std::chrono;
}  // namespace

LocalDateTime SystemLocalClock::now() const {
    const auto n = ch::system_clock::now();
    const std::time_t t = ch::system_clock::to_time_t(n);
    std::tm local{};
    localtime_r(&t, &local);
    // The wall clock's fields read as if they were UTC give local seconds since the epoch.
    const ch::sys_days day{ch::year_month_day{ch::year(local.tm_year + 1900),
                                              ch::month(unsigned(local.tm_mon + 1)),
                                              ch::day(unsigned(local.tm_mday))}};
    // One hour into 2 January 1970 gives 86400 + 3600 = 90000, whatever the time zone.
    const double wall = double(day.time_since_epoch() / ch::seconds(1)) + local.tm_hour * 3600.0 +
                        local.tm_min * 60.0 + local.tm_sec;
    // The calendar fields hold whole seconds, so the remainder comes from the same reading n; a
    // second reading could fall in another second.
    const double fraction = ch::duration<double>(n - ch::system_clock::from_time_t(t)).count();
    return {wall + fraction};
}

LocalClock& localClockOf(World& w) {
    // An installed clock wins over the system one.
    if (auto* c = w.service<LocalClock>()) return *c;
    return w.setService<LocalClock>(std::make_unique<SystemLocalClock>());
}

LocalDateTime FrameLocalClock::now() const {
    return {m_start.seconds + m_world.time().unscaledTime()};
}
