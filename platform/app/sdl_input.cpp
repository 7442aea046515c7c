/*
 * Translates SDL events into pointer, button and stick calls on the game's Input. feed picks a
 * handler by event type, and the key and gamepad handlers ask the mapping functions for a button,
 * where InputButton::Count means none. What each gamepad holds is remembered under its instance
 * id, so that unplugging it can release exactly that, and a release without a remembered press is
 * dropped.
 */
#include "platform/app/sdl_input.h"

#include <algorithm>

namespace {
// SDL's positions are top-left based; the game's are bottom-left based, in pixels.
Vec2 toGame(float x, float y, int height) {
    // In a window 720 high, y = 700 near the bottom edge becomes 20.
    return {x, float(height) - y};
}
}  // namespace

// Closes the gamepads still plugged in; padRemoved takes its own out of the map, so none is closed
// twice.
SdlInput::~SdlInput() {
    for (auto& [id, pad] : m_pads)
        if (pad) SDL_GameControllerClose(pad);
}

InputButton SdlInput::buttonForKey(SDL_Keycode key, Uint16 mod) {
    switch (key) {
        case SDLK_SPACE:
        case SDLK_UP:
            return InputButton::Jump;
        case SDLK_LEFT:
            return InputButton::TurnLeft;
        case SDLK_RIGHT:
            return InputButton::TurnRight;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        // The Back button of an Android device arrives as this key.
        case SDLK_AC_BACK:
            return InputButton::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Alt+Enter is the window's full-screen switch.
            return (mod & KMOD_ALT) ? InputButton::Count : InputButton::Confirm;
        default:
            return InputButton::Count;
    }
}

// D-pad up and down have no action here; they only move the focus, through navForPad.
InputButton SdlInput::buttonForPad(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return InputButton::Jump;
        case SDL_CONTROLLER_BUTTON_B:
            return InputButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return InputButton::Pause;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return InputButton::TurnLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return InputButton::TurnRight;
        default:
            return InputButton::Count;
    }
}

InputButton SdlInput::navForKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return InputButton::NavUp;
        case SDLK_DOWN:
            return InputButton::NavDown;
        case SDLK_LEFT:
            return InputButton::NavLeft;
        case SDLK_RIGHT:
            return InputButton::NavRight;
        default:
            return InputButton::Count;
    }
}

InputButton SdlInput::navForPad(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return InputButton::NavUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return InputButton::NavDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return InputButton::NavLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return InputButton::NavRight;
        default:
            return InputButton::Count;
    }
}

// True means the event's type belongs to input, even when the handler then ignores it, as with a
// right click or a key repeat.
bool SdlInput::feed(const SDL_Event& e, Input& in, int width, int height) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            pointer(e, in, width, height);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(e.tfinger, in, width, height);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e.key, in);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            padButton(e.cbutton, in);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            padAxis(e.caxis, in);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is the device index here; the gamepad's events then carry its instance id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                m_pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            // A gamepad that fails to open is not stored, yet the event still counts as handled.
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            padRemoved(e.cdevice.which, in);
            return true;
        case SDL_WINDOWEVENT:
            // Keys held as the window loses the keyboard would never come up.
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            in.releaseAllButtons();
            // With the lists emptied, a gamepad button let go later finds no remembered press and
            // sends no second release. Forgetting the lean makes the next nonzero one count as a
            // change.
            m_padHeld.clear();
            m_padLean.clear();
            return true;
        default:
            return false;
    }
}

void SdlInput::pointer(const SDL_Event& e, Input& in, int, int height) {
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger's own events say it
        in.move(toGame(float(e.motion.x), float(e.motion.y), height));
        return;
    }
    const SDL_MouseButtonEvent& b = e.button;
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    const Vec2 at = toGame(float(b.x), float(b.y), height);
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        in.press(at);
    } else {
        // release takes no position, so the pointer is first moved to where the button came up.
        in.move(at);
        in.release();
    }
}

void SdlInput::finger(const SDL_TouchFingerEvent& f, Input& in, int width, int height) {
    // Fingers come normalised to the window; only the first finger down is the pointer.
    const Vec2 at = toGame(f.x * float(width), f.y * float(height), height);
    if (f.type == SDL_FINGERDOWN) {
        // Further fingers are ignored while the first is down, and one still resting when the
        // first lifts does not take over: only a new touch does.
        if (m_fingerDown) return;
        m_fingerDown = true;
        m_finger = f.fingerId;
        in.press(at);
        return;
    }
    if (!m_fingerDown || f.fingerId != m_finger) return;
    in.move(at);
    if (f.type == SDL_FINGERUP) {
        m_fingerDown = false;
        in.release();
    }
}

void SdlInput::key(const SDL_KeyboardEvent& k, Input& in) {
    if (k.repeat) return;  // a held key presses once
    // One key can press two buttons: Left gives TurnLeft and NavLeft, while Space gives Jump
    // alone. Both are released together when the key comes up.
    for (InputButton b : {buttonForKey(k.keysym.sym, k.keysym.mod), navForKey(k.keysym.sym)}) {
        if (b == InputButton::Count) continue;
        if (k.type == SDL_KEYDOWN)
            in.pressButton(b);
        else
            in.releaseButton(b);
    }
}

void SdlInput::padButton(const SDL_ControllerButtonEvent& e, Input& in) {
    for (InputButton b : {buttonForPad(e.button), navForPad(e.button)})
        if (b != InputButton::Count) padPress(e.which, b, e.type == SDL_CONTROLLERBUTTONDOWN, in);
}

// Records each press under its gamepad and passes on a release only when it matches one, so
// padRemoved knows what is still down.
void SdlInput::padPress(SDL_JoystickID pad, InputButton b, bool down, Input& in) {
    std::vector<InputButton>& held = m_padHeld[pad];
    if (down) {
        held.push_back(b);
        in.pressButton(b);
        return;
    }
    const auto it = std::find(held.begin(), held.end(), b);
    // Also the case for a button held while the window lost the keyboard, as feed has emptied the
    // list.
    if (it == held.end()) return;  // pressed before the gamepad was ours
    held.erase(it);
    in.releaseButton(b);
}

void SdlInput::padAxis(const SDL_ControllerAxisEvent& a, Input& in) {
    if (a.axis != SDL_CONTROLLER_AXIS_LEFTX) return;
    // SDL's axis runs from -32768 to 32767, so 16384 becomes about 0.5 and full left lands just
    // beyond -1.
    const float lean = Input::stickLean(float(a.value) / 32767.0f);
    float& kept = m_padLean[a.which];
    // An unseen gamepad starts at 0, so one whose stick rests sends nothing and does not cancel
    // the turn another is giving.
    if (lean == kept) return;
    kept = lean;
    in.setStickTurn(lean);
}

// The id is the instance id, the same key the maps use, unlike the device index given on plugging
// in. Buttons are released before their list is erased, as the list is the only record of them.
void SdlInput::padRemoved(SDL_JoystickID id, Input& in) {
    for (InputButton b : m_padHeld[id]) in.releaseButton(b);
    m_padHeld.erase(id);
    // The turn is reset only if this gamepad was leaning, so pulling out a resting one leaves
    // another's turn alone.
    if (m_padLean[id] != 0) in.setStickTurn(0);
    m_padLean.erase(id);
    const auto it = m_pads.find(id);
    // A gamepad that was never opened has no handle to close, though its held state above is still
    // cleared.
    if (it == m_pads.end()) return;
    if (it->second) SDL_GameControllerClose(it->second);
    m_pads.erase(it);
}
