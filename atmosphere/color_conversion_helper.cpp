#include "atmosphere/color_conversion_helper.h"

#include <cmath>

#include "platform/core/random.h"

namespace {
constexpr float kSteps = 255.0f;  // a channel's whole steps
constexpr float kScale = 256.0f;  // what a step is divided by on the way out

// trunc(x × 255 + 0.5), kept defined for values no colour should have (NaN, huge).
int channel(float x) {
    const float v = x * kSteps + 0.5f;
    if (!(std::fabs(v) < 2.0e9f)) return 0;
    return int(v);
}

Color scaled(float r, float g, float b) {
    return {float(channel(r)) / kScale, float(channel(g)) / kScale, float(channel(b)) / kScale, 1.0f};
}
}  // namespace

Color ColorConversionHelper::HSBtoRGB(float hue, float saturation, float brightness) {
    if (saturation == 0.0f) return scaled(brightness, brightness, brightness);
    const float h = (hue - std::floor(hue)) * 6.0f;
    // h reaches 6 when a tiny negative hue rounds its fraction up to 1; NaN fails both tests.
    if (!(h >= 0.0f && h < 6.0f)) return {0, 0, 0, 1};
    const float f = h - std::floor(h);
    const float p = (1.0f - saturation) * brightness;
    const float q = (1.0f - f * saturation) * brightness;
    const float t = (1.0f - (1.0f - f) * saturation) * brightness;
    switch (int(h)) {
        case 0:
            return scaled(brightness, t, p);
        case 1:
            return scaled(q, brightness, p);
        case 2:
            return scaled(p, brightness, t);
        case 3:
            return scaled(p, q, brightness);
        case 4:
            return scaled(t, p, brightness);
        case 5:
            return scaled(brightness, p, q);
        default:
            return {0, 0, 0, 1};
    }
}

Color ColorConversionHelper::获取随机颜色(Random& random, float 最小亮度, float 最大亮度) {
    const float hue = random.range(0.0f, 1.0f);
    const float saturation = random.range(0.0f, 1.0f);
    const float brightness = random.range(最小亮度, 最大亮度);
    return HSBtoRGB(hue, saturation, brightness);
}
