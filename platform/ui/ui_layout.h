// platform/ui/ui_layout.h
// Where every visible widget of a World sits on the screen, the way the painter lays the canvas out:
// the 1080 x 1920 reference canvas scaled uniformly to fit the screen and centred, each rect placed by
// its anchor on the parent's rect, its offset and its size (a panel's show/hide pop scales sizes).
// Rects are in screen pixels with the origin at the bottom left, like the pointer. The order is the
// drawing order, so the last rect under a point is the top-most thing the player sees there.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"

class World;
class SceneObject;

struct UiRect {
    Vec2 min, max;  // screen pixels, origin bottom left
    [[nodiscard]] bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    [[nodiscard]] Vec2 centre() const { return (min + max) * 0.5f; }
};

struct UiPlaced {
    SceneObject* object;  // an object a player can see or press: a panel, image, text or control
    UiRect rect;
};

class UiLayout {
public:
    // Lays out every shown canvas tree for a screen of this size. Hidden objects and panels that are
    // hiding (animating out) are left out with everything under them.
    static std::vector<UiPlaced> visible(World& w, Vec2 screenSize);
    // The top-most visible thing under p, or null.
    [[nodiscard]] static SceneObject* topAt(const std::vector<UiPlaced>& placed, Vec2 p);
    // The button or toggle a press on this object presses: the object itself or the control it is
    // part of (a label inside a button). Stops at a panel: a panel's plain parts press nothing.
    [[nodiscard]] static SceneObject* controlOf(SceneObject* o);
    // The rect of a named, visible object, for players made of code that press controls.
    [[nodiscard]] static const UiPlaced* find(const std::vector<UiPlaced>& placed, std::string_view name);
};
