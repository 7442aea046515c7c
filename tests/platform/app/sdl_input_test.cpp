// SDL's events into the game's input, fed as SDL_Event structs without a window: keys and gamepad
// buttons press the game's buttons, the stick leans past its dead zone, fingers are the pointer
// beside the mouse, and SDL's mouse copies of touches are dropped.
#include <gtest/gtest.h>

#include "platform/app/sdl_input.h"

namespace {
// The window size handed to feed with each event. Width and height differ, so a swapped axis shows
// up: a finger at (0.25, 0.75) is 250 across and 2000 - 1500 = 500 up.
constexpr int kW = 1000, kH = 2000;

// The pressed state follows from the type, so the two cannot disagree. A nonzero repeat marks the
// copies the system sends while a key stays down.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}
// The default pad id is shared by padButton, padAxis and padRemoved, so events built without an id
// belong to one gamepad. A test that needs a second gamepad passes another id.
SDL_Event padButton(Uint32 type, Uint8 button, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    return e;
}
// SDL's stick range is lopsided, -32768 to 32767, and left is negative.
SDL_Event padAxis(Sint16 value, Uint8 axis = SDL_CONTROLLER_AXIS_LEFTX, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = e.caxis.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}
SDL_Event padRemoved(SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = e.cdevice.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}
// SDL gives x and y as fractions of the window from its top left, with y growing downwards, so
// feed has to scale and flip them.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Here x and y are already pixels from the top left. The default id 0 stands for a real mouse;
// SDL_TOUCH_MOUSEID marks a copy SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = e.button.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Keeps the translator and the input it fills together, because holds carry over from one event to
// the next. A test feeds events, then calls in.beginFrame(), and only then asks what was pressed,
// held or let go.
struct Fed {
    SdlInput sdl;
    Input in;
    void operator()(const SDL_Event& e) { sdl.feed(e, in, kW, kH); }
};
}  // namespace

// Each key presses its play button and, for an arrow, the focus move a panel reads; nothing else.
TEST(SdlInput, KeysPressTheGamesButtons) {
    // Count lies past the last button the loops below visit, so an expectation of kNone matches no
    // button.
    constexpr InputButton kNone = InputButton::Count;
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        InputButton button, nav;
    };
    // Up is expected to press two buttons at once, Jump and NavUp. Return with Alt held must press
    // nothing, though Return alone confirms.
    for (auto c : {Case{SDLK_SPACE, KMOD_NONE, InputButton::Jump, kNone},
                   Case{SDLK_UP, KMOD_NONE, InputButton::Jump, InputButton::NavUp},
                   Case{SDLK_DOWN, KMOD_NONE, kNone, InputButton::NavDown},
                   Case{SDLK_LEFT, KMOD_NONE, InputButton::TurnLeft, InputButton::NavLeft},
                   Case{SDLK_RIGHT, KMOD_NONE, InputButton::TurnRight, InputButton::NavRight},
                   Case{SDLK_ESCAPE, KMOD_NONE, InputButton::Back, kNone},
                   Case{SDLK_BACKSPACE, KMOD_NONE, InputButton::Back, kNone},
                   Case{SDLK_RETURN, KMOD_NONE, InputButton::Confirm, kNone},
                   Case{SDLK_KP_ENTER, KMOD_NONE, InputButton::Confirm, kNone},
                   Case{SDLK_RETURN, KMOD_LALT, kNone, kNone}, Case{SDLK_a, KMOD_NONE, kNone, kNone}}) {
        Fed f;
        f(keyEvent(SDL_KEYDOWN, c.key, c.mod));
        f.in.beginFrame();
        // Looks at each button rather than just the expected ones, so a key that presses something
        // extra fails too.
        for (int b = 0; b < int(InputButton::Count); ++b)
            EXPECT_EQ(f.in.buttonPressed(InputButton(b)),
                      InputButton(b) == c.button || InputButton(b) == c.nav)
                << SDL_GetKeyName(c.key) << " mod " << c.mod << " button " << b;
        f(keyEvent(SDL_KEYUP, c.key, c.mod));
        f.in.beginFrame();
        for (int b = 0; b < int(InputButton::Count); ++b)
            EXPECT_FALSE(f.in.buttonHeld(InputButton(b))) << SDL_GetKeyName(c.key) << " let go, button " << b;
    }
}

TEST(SdlInput, AHeldKeysRepeatsPressNothingAndItsReleaseLetsGo) {
    Fed f;
    f(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    f.in.beginFrame();
    f(keyEvent(SDL_KEYDOWN, SDLK_LEFT, KMOD_NONE, 1));
    f(keyEvent(SDL_KEYDOWN, SDLK_LEFT, KMOD_NONE, 1));
    // This second frame ends the first press's edge. A repeat taken for a new press would show in
    // buttonPressed, while turn() still at -1 shows the hold goes on.
    f.in.beginFrame();
    EXPECT_FALSE(f.in.buttonPressed(InputButton::TurnLeft));
    EXPECT_EQ(f.in.turn(), -1);
    f(keyEvent(SDL_KEYUP, SDLK_LEFT));
    f.in.beginFrame();
    EXPECT_EQ(f.in.turn(), 0) << "one release undoes the one press, whatever repeated";
}

TEST(SdlInput, GamepadButtonsAndTheStickPlayAsTheKeysDo) {
    struct Case {
        Uint8 button;
        InputButton pressed;
    };
    // A row names one button, so left and right on the d-pad appear twice: once for the turn and
    // once for the focus move.
    for (auto c :
         {Case{SDL_CONTROLLER_BUTTON_A, InputButton::Jump}, Case{SDL_CONTROLLER_BUTTON_B, InputButton::Back},
          Case{SDL_CONTROLLER_BUTTON_START, InputButton::Pause},
          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, InputButton::TurnLeft},
          Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, InputButton::TurnRight},
          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, InputButton::NavLeft},
          Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, InputButton::NavRight},
          Case{SDL_CONTROLLER_BUTTON_DPAD_UP, InputButton::NavUp},
          Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, InputButton::NavDown}}) {
        Fed f;
        f(padButton(SDL_CONTROLLERBUTTONDOWN, c.button));
        f.in.beginFrame();
        EXPECT_TRUE(f.in.buttonPressed(c.pressed)) << "button " << int(c.button);
        f(padButton(SDL_CONTROLLERBUTTONUP, c.button));
        f.in.beginFrame();
        EXPECT_FALSE(f.in.buttonHeld(c.pressed)) << "button " << int(c.button);
    }
    struct Lean {
        Sint16 value;
        float turn;
    };
    // The numbers agree with a dead zone of a quarter and an even rise beyond it: 8000 / 32767 is
    // about 0.244, so no turn, and 0.625 gives (0.625 - 0.25) / 0.75 = 0.5.
    for (auto c : {Lean{0, 0}, Lean{8000, 0}, Lean{-8000, 0}, Lean{32767, 1}, Lean{-32768, -1},
                   Lean{Sint16(32767 * 0.625f), 0.5f}}) {
        Fed f;
        f(padAxis(c.value));
        f(padAxis(32767, SDL_CONTROLLER_AXIS_LEFTY));  // up and down turn nothing
        f.in.beginFrame();
        EXPECT_NEAR(f.in.turn(), c.turn, 1e-3f) << "stick at " << c.value;
    }
}

// A gamepad pulled out mid-turn lets go of what it held; the keyboard's own hold stays.
TEST(SdlInput, AGamepadPulledOutLetsGoOfWhatItHeld) {
    Fed f;
    f(keyEvent(SDL_KEYDOWN, SDLK_SPACE));
    // Jump is now held from two sides, Space and the gamepad's A, so removing the gamepad may take
    // back just its own share.
    f(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    f(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    f(padAxis(32767, SDL_CONTROLLER_AXIS_LEFTX, 4));  // a second gamepad
    f.in.beginFrame();
    f(padRemoved(3));
    f.in.beginFrame();
    EXPECT_TRUE(f.in.buttonHeld(InputButton::Jump)) << "Space is still down";
    EXPECT_FALSE(f.in.buttonHeld(InputButton::TurnRight));
    EXPECT_FALSE(f.in.buttonHeld(InputButton::NavRight)) << "the d-pad's focus move goes with it";
    EXPECT_EQ(f.in.turn(), 1) << "the other gamepad's stick still leans";
    f(padRemoved(4));
    // Removal has already let go of this A, so its release comes as a surplus one. Jump must still
    // end up free once Space is released as well.
    f(padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));  // late, from the gone gamepad
    f(keyEvent(SDL_KEYUP, SDLK_SPACE));
    f.in.beginFrame();
    EXPECT_EQ(f.in.turn(), 0);
    EXPECT_FALSE(f.in.buttonHeld(InputButton::Jump));
}

// The first finger is the pointer, at its normalised place in pixels from the bottom left; a
// second finger is not; SDL's mouse copies of the touch change nothing.
TEST(SdlInput, TheFirstFingerIsThePointerAndTouchMouseCopiesAreDropped) {
    Fed f;
    f(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    // The copy lies on the same point as the finger, 0.75 * 2000 = 1500 from the top, so its press
    // cannot be told apart here; its release further down can.
    f(mouseButton(SDL_MOUSEBUTTONDOWN, 250, 1500, SDL_TOUCH_MOUSEID));
    f.in.beginFrame();
    EXPECT_TRUE(f.in.pointerDown());
    EXPECT_EQ(f.in.pointerPosition(), Vec2(250, 500));
    f(finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));
    f(finger(SDL_FINGERMOTION, 8, 0.9f, 0.2f));
    // Finger 7 moves after finger 8 did, and the pointer must stand at 7's place, not at (900,
    // 1600) where 8 is.
    f(finger(SDL_FINGERMOTION, 7, 0.5f, 0.75f));
    f.in.beginFrame();
    EXPECT_EQ(f.in.pointerPosition(), Vec2(500, 500)) << "the second finger moved nothing";
    f(finger(SDL_FINGERUP, 8, 0.9f, 0.2f));
    f(mouseButton(SDL_MOUSEBUTTONUP, 500, 1500, SDL_TOUCH_MOUSEID));
    f.in.beginFrame();
    EXPECT_TRUE(f.in.pointerHeld()) << "the second finger's lift or the mouse copy ends nothing";
    // The lift carries its own place, and the pointer ends there: half of 2000 is 1000 up.
    f(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    f.in.beginFrame();
    EXPECT_TRUE(f.in.pointerUp());
    EXPECT_EQ(f.in.pointerPosition(), Vec2(500, 1000));
    f(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
    f.in.beginFrame();
    EXPECT_TRUE(f.in.pointerDown()) << "once the first finger lifts, the next is the pointer";
}

// Mouse pixels are flipped as well: 1900 from the top is 2000 - 1900 = 100 from the bottom. The
// release at x = 300 moves the pointer there without a motion event.
TEST(SdlInput, TheMouseIsThePointerBesideTouch) {
    Fed f;
    f(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 1900));
    f.in.beginFrame();
    EXPECT_TRUE(f.in.pointerDown());
    EXPECT_EQ(f.in.pointerPosition(), Vec2(100, 100));
    f(mouseButton(SDL_MOUSEBUTTONUP, 300, 1900));
    f.in.beginFrame();
    EXPECT_TRUE(f.in.pointerUp());
    EXPECT_EQ(f.in.pointerPosition(), Vec2(300, 100));
}

TEST(SdlInput, LosingTheKeyboardLetsEveryKeyGo) {
    Fed f;
    f(keyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    // The stick leans against the key. With the key gone, a lean that survived would turn by -1,
    // so the 0 expected below means the stick is let go too.
    f(padAxis(-32768));
    f.in.beginFrame();
    SDL_Event lost{};
    lost.type = lost.window.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    f(lost);
    f.in.beginFrame();
    EXPECT_EQ(f.in.turn(), 0);
    EXPECT_FALSE(f.in.buttonHeld(InputButton::TurnRight));
}

// Hot-plugging with SDL's own virtual gamepad: plugged in, its buttons and stick play; pulled out
// mid-press, what it held lets go. Needs no window, only SDL's gamepad layer.
TEST(SdlInput, AGamepadPluggedInPlaysAndPulledOutLetsGo) {
    // Set before SDL_Init so that the gamepad layer starts up with it.
    SDL_SetHint(SDL_HINT_JOYSTICK_THREAD, "0");
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no gamepad layer: " << SDL_GetError();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Fed f;
    // One frame of a real event loop: SDL reads the gamepads, its queue is drained into the input,
    // and beginFrame comes last so the new presses count for this frame.
    const auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) f(e);
        f.in.beginFrame();
    };
    pump();  // the plug-in event opens it
    // SDL finds a joystick by instance id only once it is open, and the test opens none itself, so
    // a non-null result shows that feeding the plug-in event did.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr) << "the gamepad was not opened as it was plugged in";
    // These set the virtual device's state; the matching events come out at the next pump.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pump();
    EXPECT_TRUE(f.in.buttonPressed(InputButton::Jump));
    EXPECT_NEAR(f.in.turn(), 1, 1e-3f);
    // A is still down and the stick still leans here, and the test sends no release, so letting go
    // has to follow from the removal.
    SDL_JoystickDetachVirtual(device);
    pump();
    pump();
    EXPECT_FALSE(f.in.buttonHeld(InputButton::Jump)) << "pulled out with A down";
    EXPECT_EQ(f.in.turn(), 0) << "pulled out leaning";
    // Shuts the gamepad layer down again, so the virtual gamepad does not reach tests that run
    // later in the same process.
    SDL_Quit();
}
