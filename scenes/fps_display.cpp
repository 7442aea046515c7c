#include "scenes/fps_display.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace {
// The shortest text that reads back as the value: a whole number prints without a point (45).
std::string numberText(double v) {
    return fmt::format("{}", v);
}
}  // namespace

void FPS显示::onUpdate() {
    const float dt = time().deltaTime();
    if (dt <= 0) return;  // a frame that took no time says nothing about the rate
    const double rate = double(1.0f / dt);
    m_FPS = std::nearbyint(rate);  // the default rounding mode: a half goes to the even neighbour
    Text* text = m_FPS显示文本.get();
    if (!text) return;
    text->text = m_自动隐藏 && m_FPS > kShownUpTo ? std::string() : numberText(m_FPS);
}
