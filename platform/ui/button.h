// platform/ui/button.h
// A button: a click event, fired only while interactable.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;
    // What a press and release on the button does.
    void click() {
        if (interactable && isActive()) onClick.invoke();
    }
};
