// platform/services/local_clock.h
// The device's local date and time: the moment now, its text form for stored settings and the
// parser that reads that form back, and the difference of two moments in seconds. The system clock
// reads the wall clock in the device's time zone; tests install a settable one as the World's
// service before anything asks for the clock.
#pragma once

#include "platform/services/local_date_time.h"

class World;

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

// A clock that follows the World's frames from a moment: a launch that can be played again reads
// the same times at the same frames however fast its frames are run.
class FrameLocalClock final : public LocalClock {
public:
    FrameLocalClock(World& w, LocalDateTime start) : m_world(w), m_start(start) {}
    [[nodiscard]] LocalDateTime now() const override;

private:
    World& m_world;
    LocalDateTime m_start;  // the moment of the World's first frame
};

// The World's clock: the one installed as a service, or the system clock installed on first use.
LocalClock& localClockOf(World& w);
