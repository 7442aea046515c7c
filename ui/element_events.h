// ui/element_events.h
// The event holder of a UI element: tells listeners when the element is told to show (instant or
// animated) and when it is told to hide with animation. It is a view of the platform element's own
// events, so every UI element has one and a clone's holder starts without listeners.
#pragma once

#include "platform/core/event.h"

class UIElement;

struct UIElement事件处理 {
    Event<>& m_On显示;  // fired first on every show
    Event<>& m_On关闭;  // fired first on every animated hide; an instant hide fires nothing
};

// The holder of an element.
[[nodiscard]] UIElement事件处理 事件处理(UIElement& e);
