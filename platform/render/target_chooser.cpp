#include "platform/render/target_chooser.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr size_t kKeptFrames = 4096;  // enough for the longest quiet while at 60 frames a second
constexpr int kTriesPerWidth = 3;     // a width taken back this often is not tried again

double pixelRatio(int to, int from) {
    const double r = double(to) / double(std::max(from, 1));
    return r * r;
}
}  // namespace

void TargetChooser::setLimits(int ceiling, int targetFps, int playerWidth, bool vsync) {
    ceiling = std::max(16, ceiling);
    m_fps = targetFps;
    m_vsync = vsync;
    if (playerWidth > 0) {
        m_playerWidth = playerWidth;
        m_width = playerWidth;
        return;
    }
    const bool limitsChanged = ceiling != m_ceiling || m_playerWidth > 0 || m_width == 0;
    m_playerWidth = 0;
    if (!limitsChanged) return;
    // New limits: what was learnt about the old ones says nothing about these.
    if (ceiling != m_ceiling) m_takenBack.clear();
    m_ceiling = ceiling;
    if (m_width == 0 || m_width > ceiling) m_width = ceiling;
    m_settle = kSettleFrames;
    m_frames.clear();
    m_quietFrames = 0;
}

std::vector<int> TargetChooser::ladder() const {
    std::vector<int> widths{m_ceiling};
    for (int w : kWidths)
        if (w < m_ceiling) widths.push_back(w);
    return widths;
}

double TargetChooser::p99(size_t lastFrames) const {
    const size_t n = std::min(lastFrames, m_frames.size());
    if (n == 0) return 0;
    std::vector<double> v(m_frames.end() - std::ptrdiff_t(n), m_frames.end());
    const auto at = v.begin() + std::ptrdiff_t((n - 1) * 99 / 100);
    std::nth_element(v.begin(), at, v.end());
    return *at;
}

double TargetChooser::quietFor(int width) const {
    const auto taken = std::count(m_takenBack.begin(), m_takenBack.end(), width);
    return std::min(kMaxQuietSeconds, kQuietSeconds * std::pow(2.0, double(taken)));
}

void TargetChooser::addFrame(double milliseconds) {
    if (m_playerWidth > 0 || m_width == 0) return;
    if (m_settle > 0) {
        --m_settle;
        return;
    }
    m_frames.push_back(milliseconds);
    ++m_quietFrames;
    if (m_frames.size() > kKeptFrames) m_frames.erase(m_frames.begin(), m_frames.begin() + kKeptFrames / 2);
    if (m_frames.size() < size_t(kMeasuredFrames)) return;
    if (const double slow = p99(kMeasuredFrames);
        slow > budget() * (m_vsync ? kMissedByWithVsync : kMissedBy)) {
        stepDown(slow);
        return;
    }
    tryStepUp();
}

// To the largest smaller width whose pixels, at the cost per pixel just measured, fit the budget
// with room to spare; at least one step.
void TargetChooser::stepDown(double slow) {
    const std::vector<int> widths = ladder();
    auto here = std::find(widths.begin(), widths.end(), m_width);
    if (here == widths.end() || here + 1 == widths.end()) {  // already the smallest: nothing to gain
        m_frames.erase(m_frames.begin());
        return;
    }
    auto to = here + 1;
    while (to + 1 != widths.end() && slow * pixelRatio(*to, m_width) > budget() * kDownFill) ++to;
    if (m_steppedUpTo == m_width) m_takenBack.push_back(m_width);
    m_steppedUpTo = 0;
    change(*to);
}

// One step up, once the frames have been quiet for long enough and their slowest, grown by the
// larger width's pixels, would still leave room in the budget.
void TargetChooser::tryStepUp() {
    const std::vector<int> widths = ladder();
    auto here = std::find(widths.begin(), widths.end(), m_width);
    if (here == widths.begin() || here == widths.end()) return;
    const int up = *(here - 1);
    if (double(m_quietFrames) < quietFor(up) * (m_fps > 0 ? m_fps : 60)) return;
    const long taken = std::count(m_takenBack.begin(), m_takenBack.end(), up);
    if (taken < kTriesPerWidth && p99(m_frames.size()) * pixelRatio(up, m_width) <= budget() * kUpFill) {
        m_steppedUpTo = up;
        change(up);
        return;
    }
    // Not yet: judge the next quiet while afresh, keeping the last second for the step down.
    m_frames.erase(m_frames.begin(), m_frames.end() - kMeasuredFrames);
    m_quietFrames = 0;
}

void TargetChooser::change(int width) {
    m_width = width;
    ++m_changes;
    m_settle = kSettleFrames;
    m_frames.clear();
    m_quietFrames = 0;
}
