#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

Vec2 Image::size() const {
    if (auto* r = object().getComponent<RectTransform>()) return r->size;
    return {100, 100};
}

void Image::setSize(Vec2 s) {
    if (auto* r = object().getComponent<RectTransform>()) r->size = s;
}
