/*
 * Sets the resolution once, then smooths the frame time on each update for the GUI pass to format.
 */
#include "scenes/speed_control.h"

#include <cmath>
#include <cstdio>

#include "platform/core/time.h"
#include "platform/input/screen.h"

void 速度控制::onStart() {
    screen().setResolution(kWidth, kHeight, true);
}

void 速度控制::onUpdate() {
    const float dt = time().deltaTime();
    // From 0, a steady 0.02 s gives 0.002, then 0.0038.
    deltaTime += (dt - deltaTime) * kSmoothing;
    x += 1;
    累计时间 += dt;
}

void 速度控制::onGui() {
    const int h = screen().height();
    m_标签.x = 0;
    m_标签.y = 0;
    m_标签.width = screen().width();
    // Multiplies first: in integers 10 / 100 alone would be 0.
    m_标签.height = h * 10 / 100;
    m_标签.fontSize = h * 5 / 100;
    // Halves round away from zero, as the label's number format does.
    const double ms = std::round(double(deltaTime) * 1000.0 * 10.0) / 10.0;
    const double fps = std::round(1.0 / double(deltaTime));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", ms, fps);
    m_标签.text = buf;
}
