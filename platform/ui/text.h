// platform/ui/text.h
// A line or block of text on the canvas.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

class Text : public Component {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 48.0f;  // reference units
    Color color{1, 1, 1, 1};
    Align align = Align::Center;
};
