/*
 * Links widgets to their surroundings: images read and write their size through the RectTransform
 * beside them, and buttons and toggles install the pointer router when created.
 */
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

Vec2 Image::size() const {
    if (auto* r = object().getComponent<RectTransform>()) return r->size;
    return {100, 100};
}

void Image::setSize(Vec2 s) {
    // Without a RectTransform the new size is dropped.
    if (auto* r = object().getComponent<RectTransform>()) r->size = s;
}

void Button::onCreate() {
    PointerRouter::install(world());
}

void Toggle::onCreate() {
    PointerRouter::install(world());
}
