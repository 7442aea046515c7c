// platform/input/key_names.h
// A browser key (the name KeyboardEvent.key gives it) as the button it presses in the game, the
// same keys the window reads: Space and Up jump, Left and Right turn, Escape and Backspace go back,
// Enter confirms. Count for a key the game leaves to the page.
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
