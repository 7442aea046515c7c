/*
 * Computes screen rects for the canvas trees and answers hit tests on them. visible fits the
 * reference canvas to the screen and walks each root with place, which appends parents before
 * their children; topAt and find then read that list backwards, so later-drawn objects win.
 * controlOf climbs from the object hit to the control that owns it.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_element.h"

namespace {
struct Canvas {
    float scale;  // screen pixels per reference unit
    std::vector<UiPlaced>& out;
};

// Something the player sees or presses: an invisible rect (a layout group) is neither.
bool seen(const SceneObject& o) {
    if (o.getComponent<Button>() || o.getComponent<Toggle>() || o.getComponent<UIElement>()) return true;
    if (auto* t = o.getComponent<Text>(); t && !t->text.empty()) return true;
    if (auto* i = o.getComponent<Image>(); i && i->color.a > 0.01f) return true;
    return false;
}

// Works down from the parent's rect. With scale 0.5, pop 1 and a parent from (0, 0) to (540, 960),
// a centred 200 x 100 widget offset by (100, 0) has its pivot at (320, 480) and covers (270, 455)
// to (370, 505).
void place(SceneObject& o, const UiRect& parent, float pop, Canvas& c) {
    if (!o.activeInHierarchy()) return;
    const auto* rt = o.getComponent<RectTransform>();
    // An object without a RectTransform ends the walk here, so its children are not placed either.
    if (!rt) return;
    if (auto* e = o.getComponent<UIElement>()) {
        if (!e->isShown()) return;  // hiding: what fades out takes no press
        // Nested panels multiply: two at 0.9 draw their contents at 0.81. Only sizes take the pop,
        // not offsets, so each rect shrinks about its pivot.
        pop *= e->animationScale();
    }
    const Vec2 psize = parent.max - parent.min;
    const Vec2 anchor = parent.min + rt->anchor * psize;
    const Vec2 centre = anchor + rt->anchoredPosition * c.scale;
    const Vec2 size = rt->size * c.scale * pop;
    const Vec2 min = centre - rt->pivot * size;
    const UiRect r{min, min + size};
    if (seen(o)) c.out.push_back({&o, r});
    // Children are walked even when this object was not listed, since an invisible group can hold
    // visible widgets.
    for (SceneObject* ch : o.children()) place(*ch, r, pop, c);
}
}  // namespace

std::vector<UiPlaced> UiLayout::visible(World& w, Vec2 screen) {
    std::vector<UiPlaced> out;
    // The tighter axis decides: a 1080 x 2400 screen gives min(1, 1.25) = 1, leaving bands of 240
    // pixels below and above the canvas.
    const float scale =
        std::min(screen.x / RectTransform::kCanvasWidth, screen.y / RectTransform::kCanvasHeight);
    const Vec2 canvasSize{RectTransform::kCanvasWidth * scale, RectTransform::kCanvasHeight * scale};
    const Vec2 offset = (screen - canvasSize) * 0.5f;
    const UiRect whole{offset, offset + canvasSize};
    Canvas c{scale, out};
    // The canvas roots from the World's list of visible ones, in creation order as the painter
    // draws them: a press costs the UI's size, not the tower's.
    std::vector<SceneObject*> roots;
    w.forEachVisible<RectTransform>([&](RectTransform& rt) { roots.push_back(&rt.object()); });
    std::sort(roots.begin(), roots.end(), [](const SceneObject* a, const SceneObject* b) {
        return a->creationOrder() < b->creationOrder();
    });
    for (SceneObject* root : roots) place(*root, whole, 1.0f, c);
    return out;
}

SceneObject* UiLayout::topAt(const std::vector<UiPlaced>& placed, Vec2 p) {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        if (it->rect.contains(p)) return it->object;
    return nullptr;
}

SceneObject* UiLayout::controlOf(SceneObject* o) {
    for (; o; o = o->parent()) {
        // Tested before the panel check, so an object that is both a control and a panel can still
        // be pressed.
        if (o->getComponent<Button>() || o->getComponent<Toggle>()) return o;
        if (o->getComponent<UIElement>()) return nullptr;
    }
    return nullptr;
}

const UiPlaced* UiLayout::find(const std::vector<UiPlaced>& placed, std::string_view name) {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        if (it->object->name() == name) return &*it;
    return nullptr;
}
