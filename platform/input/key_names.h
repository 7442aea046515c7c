// platform/input/key_names.h
// A browser key (the name KeyboardEvent.key gives it) as the button it presses in the game, the
// same keys the window reads: Space and Up jump, Left and Right turn, Escape and Backspace go back,
// Enter confirms. Count for a key the game leaves to the page. The arrows also move a panel's
// focus (navForKeyName), beside what they do in play.
#pragma once

#include <string_view>

#include "platform/input/input.h"

[[nodiscard]] inline InputButton buttonForKeyName(std::string_view key) {
    if (key == " " || key == "ArrowUp") return InputButton::Jump;
    if (key == "ArrowLeft") return InputButton::TurnLeft;
    if (key == "ArrowRight") return InputButton::TurnRight;
    if (key == "Escape" || key == "Backspace") return InputButton::Back;
    if (key == "Enter") return InputButton::Confirm;
    return InputButton::Count;
}

[[nodiscard]] inline InputButton navForKeyName(std::string_view key) {
    if (key == "ArrowUp") return InputButton::NavUp;
    if (key == "ArrowDown") return InputButton::NavDown;
    if (key == "ArrowLeft") return InputButton::NavLeft;
    if (key == "ArrowRight") return InputButton::NavRight;
    return InputButton::Count;
}
