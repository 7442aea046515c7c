#include "platform/app/frame_pacer.h"

#include <cstdlib>
#include <thread>

int FramePacer::swapIntervalFor(int targetFps, int refreshHz) {
    return targetFps > 0 && refreshHz > 0 && std::abs(targetFps - refreshHz) <= 1 ? 1 : 0;
}

void FramePacer::wait(int targetFps, bool vsync) {
    const auto now = Clock::now();
    if (targetFps <= 0) {
        m_fps = 0;
        return;
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
    // A new rate, or a frame so late that catching up would rush the next ones: start the beat now.
    if (targetFps != m_fps || now > m_next + 2 * period) m_next = now;
    m_fps = targetFps;
    const auto due = vsync ? m_next - period / 4 : m_next;
    if (due > now) {
        // Sleep most of the way, then spin the last stretch: sleeps overshoot by a millisecond or so.
        const auto spinFrom = due - std::chrono::milliseconds(2);
        if (spinFrom > now) std::this_thread::sleep_until(spinFrom);
        while (Clock::now() < due) std::this_thread::yield();
    }
    m_next += period;
}
