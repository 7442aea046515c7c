// platform/ui/button.h
// A button: a click event, fired only while interactable. The pointer router clicks it when a press
// and its release both land on it, and marks it pressed while the finger is down on it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

class Button : public Component {
public:
    bool interactable = true;
    bool pressed = false;  // the pointer went down on it and is still over it (drawn darker)
    Event<> onClick;
    void onCreate() override;  // makes sure the World routes the pointer to its controls
    // What a press and release on the button does.
    void click() {
        if (interactable && isActive()) onClick.invoke();
    }
};
