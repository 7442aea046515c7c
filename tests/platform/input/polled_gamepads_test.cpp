// The browser's gamepads, polled each frame: the standard mapping's buttons press what a window's
// gamepad presses, a held button presses once, the stick leans past its dead zone (the strongest
// of several pads wins), and a pad that goes away lets go of all it held.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/polled_gamepads.h"

namespace {
GamepadSample pad(std::set<int> down = {}, float stickX = 0) {
    GamepadSample s;
    s.connected = true;
    for (int b : down) s.buttons[size_t(b)] = true;
    s.stickX = stickX;
    return s;
}

struct Polled {
    PolledGamepads pads;
    Input in;
    void operator()(const std::vector<GamepadSample>& samples) {
        pads.update(samples, in);
        in.beginFrame();
    }
    [[nodiscard]] std::set<InputButton> pressed() const {
        std::set<InputButton> out;
        for (int b = 0; b < int(InputButton::Count); ++b)
            if (in.buttonPressed(InputButton(b))) out.insert(InputButton(b));
        return out;
    }
    [[nodiscard]] bool anyHeld() const {
        for (int b = 0; b < int(InputButton::Count); ++b)
            if (in.buttonHeld(InputButton(b))) return true;
        return false;
    }
};
}  // namespace

TEST(PolledGamepads, StandardButtonsPressWhatAWindowsGamepadPresses) {
    struct Case {
        int button;
        std::set<InputButton> pressed;
    };
    const Case cases[]{
        {0, {InputButton::Jump}},
        {1, {InputButton::Back}},
        {9, {InputButton::Pause}},
        {12, {InputButton::NavUp}},
        {13, {InputButton::NavDown}},
        {14, {InputButton::TurnLeft, InputButton::NavLeft}},
        {15, {InputButton::TurnRight, InputButton::NavRight}},
        {3, {}},
        {6, {}},
    };
    for (const auto& c : cases) {
        Polled p;
        p({pad({c.button})});
        EXPECT_EQ(p.pressed(), c.pressed) << "button " << c.button;
        p({pad({c.button})});
        EXPECT_TRUE(p.pressed().empty()) << "button " << c.button << " held presses once";
        EXPECT_EQ(!c.pressed.empty(), p.anyHeld()) << "button " << c.button << " held";
        p({pad()});
        p({pad()});
        EXPECT_FALSE(p.anyHeld()) << "button " << c.button << " let go";
    }
}

TEST(PolledGamepads, TheStickLeansPastItsDeadZoneAndTheStrongestPadWins) {
    struct Case {
        float a, b;  // two pads' sticks
        float turn;
    };
    for (auto c : {Case{0.1f, 0, 0}, Case{-0.25f, 0, 0}, Case{1, 0, 1}, Case{-1, 0, -1},
                   Case{0.625f, 0, 0.5f}, Case{0.625f, -1, -1}, Case{0.2f, 0.625f, 0.5f}}) {
        Polled p;
        p({pad({}, c.a), pad({}, c.b)});
        EXPECT_NEAR(p.in.turn(), c.turn, 1e-4f) << c.a << ", " << c.b;
    }
}

// Unplugged (the slot says so, or the slot is gone from the poll) or no longer in the standard
// mapping: the second pad's buttons and stick go, the first pad's B stays down.
TEST(PolledGamepads, APadThatGoesAwayLetsGoOfWhatItHeld) {
    for (const bool slotGone : {false, true}) {
        Polled p;
        p({pad({1}), pad({0, 15}, 1)});
        ASSERT_EQ(p.in.turn(), 1);
        GamepadSample gone = pad({0, 15}, 1);
        gone.connected = false;
        if (slotGone)
            p({pad({1})});
        else
            p({pad({1}), gone});
        p({pad({1})});
        for (InputButton b : {InputButton::Jump, InputButton::TurnRight, InputButton::NavRight})
            EXPECT_FALSE(p.in.buttonHeld(b))
                << (slotGone ? "slot gone" : "disconnected") << ", button " << int(b);
        EXPECT_EQ(p.in.turn(), 0) << (slotGone ? "slot gone" : "disconnected");
        EXPECT_TRUE(p.in.buttonHeld(InputButton::Back)) << "the first pad still holds B";
    }
}
