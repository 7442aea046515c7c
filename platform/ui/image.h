// platform/ui/image.h
// A picture on the canvas: a sprite, a colour, and a fill amount that cuts it radially (rings) or
// from the left (bars).
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

class Sprite;

class Image : public Component {
public:
    enum class Fill { None, Horizontal, Radial };
    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    Fill fill = Fill::None;
    float fillAmount = 1.0f;  // 0..1, used by Horizontal and Radial fills

    // The size of its RectTransform, in reference units (100 x 100 without one).
    [[nodiscard]] Vec2 size() const;
    void setSize(Vec2 size);
};
