// The local date and time: the stored text form reads back as the moment it was written from (to
// the whole second), anything else is refused, and the system clock agrees with the C library's
// local time.
#include "platform/services/local_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <memory>

#include "platform/core/world.h"

TEST(LocalDateTime, WritesDateThenTimeToTheWholeSecondAndReadsItBack) {
    struct Case {
        double seconds;
        const char* text;
    };
    // The count runs from 1970-01-01 00:00:00 with no time zone applied, and fractions round down
    // rather than towards zero: -0.5 becomes -1, the last second of 1969, where plain truncation
    // would give midnight of 1970. That is why the way back is compared with std::floor. 951827696
    // lands on the leap day of 2000.
    for (auto c : {Case{0, "1970-01-01 00:00:00"}, Case{59.9, "1970-01-01 00:00:59"},
                   Case{-0.5, "1969-12-31 23:59:59"}, Case{951827696, "2000-02-29 12:34:56"},
                   Case{1798761599, "2026-12-31 23:59:59"}}) {
        EXPECT_EQ(formatLocalDateTime({c.seconds}), c.text) << c.seconds;
        const auto back = parseLocalDateTime(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_DOUBLE_EQ(back->seconds, std::floor(c.seconds)) << c.text;
    }
}

TEST(LocalDateTime, RefusesTextItDidNotWrite) {
    // Most of these are near misses. "2026-1-023 10:00:00" and "+026-12-23 10:00:00" have the
    // right 19 characters, so a length check alone would let them in, and 2026-02-29 fails only
    // because 2026 is no leap year.
    for (const char* text :
         {"", "garbage", "2026-12-23", "2026-12-23 10:00", "2026-12-23 10:00:00 ", " 2026-12-23 10:00:00",
          "2026/12/23 10:00:00", "2026-12-23T10:00:00", "2026-1-023 10:00:00", "2026-02-29 10:00:00",
          "2026-13-01 10:00:00", "2026-00-10 10:00:00", "2026-12-00 10:00:00", "2026-12-23 24:00:00",
          "2026-12-23 10:60:00", "2026-12-23 10:00:60", "+026-12-23 10:00:00", "23/12/2026 10:00:00"})
        EXPECT_FALSE(parseLocalDateTime(text)) << '"' << text << '"';
}

TEST(LocalDateTime, DifferenceKeepsFractionsAndSign) {
    // The result is the second argument minus the first, so swapping them flips the sign.
    EXPECT_DOUBLE_EQ(secondsBetween({100}, {250.25}), 150.25);
    EXPECT_DOUBLE_EQ(secondsBetween({250}, {100}), -150);
}

TEST(LocalClock, SystemClockReadsTheLocalWallClock) {
    const double mine = SystemLocalClock().now().seconds;
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    const auto theirs = parseLocalDateTime(buf);
    ASSERT_TRUE(theirs) << buf;
    // std::time gives whole seconds while the clock may carry a fraction, so mine can lead by
    // almost one second even when both agree. The rest of the 1.5 covers the moment between the
    // two readings.
    EXPECT_NEAR(mine, theirs->seconds, 1.5);
}

TEST(LocalClock, WorldInstallsTheSystemClockOnceUnlessOneIsSet) {
    World plain;
    LocalClock& first = localClockOf(plain);
    EXPECT_NE(dynamic_cast<SystemLocalClock*>(&first), nullptr);
    EXPECT_EQ(&localClockOf(plain), &first);

    World tested;
    auto clock = std::make_unique<SettableLocalClock>(LocalDateTime{1000});
    // The world takes over the unique_ptr below, so this plain pointer is kept to move the clock
    // on afterwards; it is good only while the world holds the service.
    SettableLocalClock* c = clock.get();
    tested.setService<LocalClock>(std::move(clock));
    c->advance(2.5);
    EXPECT_DOUBLE_EQ(localClockOf(tested).now().seconds, 1002.5);
}

TEST(LocalClock, AFrameClockFollowsTheFramesEvenWhileTheGameIsFrozen) {
    World w;
    const FrameLocalClock clock(w, LocalDateTime{1000.5});
    EXPECT_DOUBLE_EQ(clock.now().seconds, 1000.5);
    for (int i = 0; i < 30; ++i) w.step(1.0f / 60);
    w.time().setTimeScale(0);  // the pause panel's freeze stops game time, not the clock
    for (int i = 0; i < 30; ++i) w.step(1.0f / 60);
    // Sixty steps of 1/60 s add one second to 1000.5, half of them at time scale 0. The tolerance
    // absorbs the rounding of 1/60 as a float.
    EXPECT_NEAR(clock.now().seconds, 1001.5, 1e-5);
}
