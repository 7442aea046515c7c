// platform/app/sdl_input.h
// SDL's input events as the game's Input sees them: the mouse's first button and the first finger
// on a touchscreen drive the pointer (SDL's mouse events made from touches are dropped, so a
// finger is one press, not two); keys and a gamepad's buttons press the game's buttons (an arrow or
// a d-pad direction presses its focus move too, which only panels read); the left
// stick's lean turns. Gamepads are opened as they are plugged in and let go as they are pulled,
// with whatever they held released. Pure translation apart from opening gamepads, so a test feeds
// it events without a window.
#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"

class SdlInput {
public:
    SdlInput() = default;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    ~SdlInput();

    // Feeds one event to the input; the size is the drawable's in pixels, which the pointer's
    // positions are given in. False when the event is no input of the game's.
    bool feed(const SDL_Event& e, Input& in, int width, int height);

    // What a key does, or Count for a key the game does not read.
    [[nodiscard]] static InputButton buttonForKey(SDL_Keycode key, Uint16 mod);
    [[nodiscard]] static InputButton buttonForPad(Uint8 button);
    // The focus move an arrow key or a d-pad direction also presses, or Count.
    [[nodiscard]] static InputButton navForKey(SDL_Keycode key);
    [[nodiscard]] static InputButton navForPad(Uint8 button);
    static constexpr float kStickDeadZone = Input::kStickDeadZone;  // lean below which the stick rests

private:
    void pointer(const SDL_Event& e, Input& in, int width, int height);
    void finger(const SDL_TouchFingerEvent& f, Input& in, int width, int height);
    void key(const SDL_KeyboardEvent& k, Input& in);
    void padButton(const SDL_ControllerButtonEvent& b, Input& in);
    void padPress(SDL_JoystickID pad, InputButton b, bool down, Input& in);
    void padAxis(const SDL_ControllerAxisEvent& a, Input& in);
    void padRemoved(SDL_JoystickID id, Input& in);

    bool m_fingerDown = false;
    SDL_FingerID m_finger = 0;  // the finger that is the pointer while m_fingerDown
    std::map<SDL_JoystickID, SDL_GameController*> m_pads;
    std::map<SDL_JoystickID, std::vector<InputButton>> m_padHeld;  // buttons each gamepad holds
    std::map<SDL_JoystickID, float> m_padLean;                     // each gamepad's stick lean
};
