// platform/ui/rect_transform.h
// Where a widget sits on the 1080 x 1920 portrait reference canvas: an anchor on its parent's rect,
// a position from that anchor and a size, in reference units. The renderer scales the canvas to
// the screen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class RectTransform : public Component {
public:
    static constexpr Registry kRegistry = Registry::UiRoot;  // listed while it tops a canvas tree
    static constexpr float kCanvasWidth = 1080.0f;
    static constexpr float kCanvasHeight = 1920.0f;

    Vec2 anchor{0.5f, 0.5f};      // 0..1 on the parent rect (0, 0 bottom left)
    Vec2 pivot{0.5f, 0.5f};       // 0..1 on this rect
    Vec2 anchoredPosition{0, 0};  // offset of the pivot from the anchor, reference units
    Vec2 size{100, 100};          // width and height, reference units
};
