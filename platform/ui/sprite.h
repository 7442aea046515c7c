// platform/ui/sprite.h
// A sprite: a named picture drawn in code, shared by images: a shape and a colour, or a small
// picture of RGBA pixels made at start-up (the shop's skin icons).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"

class Sprite {
public:
    enum class Shape { Rect, RoundedRect, Circle, Ring, Cross, Star, Heart, Coin };
    Sprite() = default;
    Sprite(std::string givenName, Shape givenShape, Color givenTint = {})
        : name(std::move(givenName)), shape(givenShape), tint(givenTint) {}
    std::string name;
    Shape shape = Shape::Rect;
    Color tint{};
    int width = 0, height = 0;    // size of the picture in pixels; 0 when the shape is drawn
    std::vector<uint8_t> pixels;  // RGBA, row by row from the top; drawn instead of the shape
    // Fills width, height and pixels when the picture is first wanted, so that pictures nobody
    // looks at (a headless run, a page never opened) cost nothing at start-up.
    std::function<void(Sprite&)> paintLater;

    // Runs paintLater once, if it is set; until then the shape is drawn. Game code calls it when
    // it can afford the time (the painter never does).
    void paintNow() {
        if (!paintLater) return;
        auto paint = std::move(paintLater);
        paintLater = nullptr;
        paint(*this);
    }
};
