// atmosphere/color_conversion_helper.h
// Colours from hue, saturation and brightness, and random colours within a brightness band, for
// the colour themes. Channels go through whole steps of 1/256, so a full channel reads 255/256.
#pragma once

#include "platform/core/math.h"

class Random;

class ColorConversionHelper {
public:
    // hue in turns (only its fraction counts), saturation and brightness in [0, 1]; alpha is 1.
    [[nodiscard]] static Color HSBtoRGB(float hue, float saturation, float brightness);
    // Draws hue, saturation (both in [0, 1]) and then brightness in [最小亮度, 最大亮度], in that order.
    [[nodiscard]] static Color 获取随机颜色(Random& random, float 最小亮度, float 最大亮度);
};
