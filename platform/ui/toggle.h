// platform/ui/toggle.h
// A toggle: an on flag whose value-changed event fires only when the flag really changes.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

class Toggle : public Component {
public:
    bool interactable = true;
    bool pressed = false;       // the pointer went down on it and is still over it (drawn darker)
    bool clickTurnsOff = true;  // false for a tab: a click on it while on keeps it on
    Event<bool> onValueChanged;
    void onCreate() override;  // makes sure the World routes the pointer to its controls
    [[nodiscard]] bool isOn() const { return m_on; }
    void setIsOn(bool on) {
        if (on == m_on) return;
        m_on = on;
        onValueChanged.invoke(on);
    }
    // Sets the flag without telling anyone (scene set-up).
    void setIsOnWithoutNotify(bool on) { m_on = on; }
    // What a click on the toggle does.
    void click() {
        if (!interactable || !isActive() || (m_on && !clickTurnsOff)) return;
        setIsOn(!m_on);
    }

private:
    bool m_on = false;
};
