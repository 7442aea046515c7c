// platform/ui/sprite.h
// A sprite: a named picture drawn in code (a shape and a colour), shared by images.
#pragma once

#include <string>

#include "platform/core/math.h"

class Sprite {
public:
    enum class Shape { Rect, RoundedRect, Circle, Ring, Cross, Star, Heart, Coin };
    Sprite() = default;
    Sprite(std::string name, Shape shape, Color tint = {})
        : name(std::move(name)), shape(shape), tint(tint) {}
    std::string name;
    Shape shape = Shape::Rect;
    Color tint{};
};
