// platform/ui/ui_focus.h
// The keyboard's and gamepad's focus on a panel's controls: which button or toggle Enter presses.
// The controls it moves between are the shown, interactable ones a player could click (a control
// covered by a panel drawn over it is left out), in reading order: rows from the top of the screen
// down, each row left to right. Moving past either end wraps. The painter frames the focused
// control; a press of the focus is the click a pointer would make, through the same handlers.
#pragma once

#include <vector>

#include "platform/core/ref.h"

class World;
class SceneObject;

class UiFocus {
public:
    // The World's focus, made on first use.
    static UiFocus& of(World& w);

    // The controls the focus can be on, in reading order, as the screen shows them now.
    [[nodiscard]] static std::vector<SceneObject*> focusable(World& w);

    // Moves the focus `step` controls on (negative: back), wrapping. With no focus on a focusable
    // control, the focus lands on `start` when that is focusable, else on the first control (a
    // forward step) or the last (a backward one). False when no control is shown.
    bool move(World& w, int step, SceneObject* start = nullptr);
    // Clicks the focused control as a pointer would; false when it is no longer focusable (hidden,
    // disabled, covered), and then the focus is dropped.
    bool press(World& w);
    // The focused control while it can still be pressed, or null.
    [[nodiscard]] SceneObject* focused(World& w) const;
    // The control last given the focus, whether or not it is shown now (the painter's frame).
    [[nodiscard]] SceneObject* marked() const { return m_focused.get(); }
    void clear() { m_focused = {}; }

private:
    Ref<SceneObject> m_focused;  // the control the focus is on
};
