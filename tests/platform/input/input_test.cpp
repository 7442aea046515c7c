// The primary pointer as the game reads it frame by frame.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/key_names.h"

// Feeds pointer and button events into an Input and reads them back as the game would: events may
// arrive at any moment, and beginFrame turns what has gathered into the state the getters report.
// Checks on an Input therefore follow a beginFrame, and each further call stands for one more
// frame. A press and release that arrive together are spread over two frames, so neither is lost.
// The last two tests need no Input, since they only ask which button or focus move a browser key
// name stands for.
TEST(Pointer, ATapIsPressedOneFrameAndReleasedTheNext) {
    Input in;
    in.tap({10, 20});
    in.beginFrame();
    EXPECT_TRUE(in.pointerDown());
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_FALSE(in.pointerUp()) << "a release never shares the frame of its press";
    EXPECT_EQ(in.pointerPosition(), Vec2(10, 20));
    in.beginFrame();
    EXPECT_FALSE(in.pointerDown());
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_TRUE(in.pointerUp());
    in.beginFrame();
    EXPECT_FALSE(in.pointerUp());
}

TEST(Pointer, HoldDragAndReleaseAcrossFrames) {
    Input in;
    in.press({0, 0});
    in.beginFrame();
    in.move({50, 0});
    in.beginFrame();
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_FALSE(in.pointerDown());
    EXPECT_EQ(in.pointerPosition(), Vec2(50, 0));
    in.release();
    in.beginFrame();
    EXPECT_TRUE(in.pointerUp());
    EXPECT_FALSE(in.pointerHeld());
}

TEST(Pointer, AReleaseWithoutAPressIsIgnored) {
    Input in;
    // With nothing held, this release must leave no trace; a pointerUp here would reach the game
    // as the end of a tap that never began.
    in.release();
    in.beginFrame();
    EXPECT_FALSE(in.pointerUp());
}

// Buttons read by what they do: a quick key tap still shows one pressed frame, two keys on one
// button hold it until both are up, and the turn adds the keys and the stick within -1 to 1.
TEST(Buttons, AQuickTapIsPressedOneFrameAndHeldUntilItsReleaseIsSeen) {
    Input in;
    in.pressButton(InputButton::Jump);
    // Both events arrive before the first beginFrame, so the key is already up by then; the button
    // must still read as held for that frame and drop on the next.
    in.releaseButton(InputButton::Jump);
    in.beginFrame();
    EXPECT_TRUE(in.buttonPressed(InputButton::Jump));
    EXPECT_TRUE(in.buttonHeld(InputButton::Jump));
    in.beginFrame();
    EXPECT_FALSE(in.buttonPressed(InputButton::Jump)) << "one press, one pressed frame";
    EXPECT_FALSE(in.buttonHeld(InputButton::Jump));
    EXPECT_FALSE(in.buttonPressed(InputButton::Back)) << "buttons are apart";
}

TEST(Buttons, TwoSourcesHoldOneButtonUntilBothAreUp) {
    Input in;
    in.pressButton(InputButton::Jump);  // Space
    in.beginFrame();
    in.pressButton(InputButton::Jump);  // Up, while Space is still down
    in.beginFrame();
    EXPECT_FALSE(in.buttonPressed(InputButton::Jump)) << "already down: no second jump";
    in.releaseButton(InputButton::Jump);
    in.beginFrame();
    EXPECT_TRUE(in.buttonHeld(InputButton::Jump));
    in.releaseButton(InputButton::Jump);
    // The two presses are already matched by two releases. If this third one took the number of
    // holders to -1, the press below would only bring it back to 0 and show no pressed frame.
    in.releaseButton(InputButton::Jump);  // a stray release never leaves it owing one
    in.beginFrame();
    EXPECT_FALSE(in.buttonHeld(InputButton::Jump));
    in.pressButton(InputButton::Jump);
    in.beginFrame();
    EXPECT_TRUE(in.buttonPressed(InputButton::Jump));
}

TEST(Buttons, TurnAddsTheTurnButtonsAndTheStick) {
    struct Case {
        bool left, right;
        float stick, turn;
    };
    // The buttons count as -1 and 1 and the stick is added before the limit: left with 0.25 gives
    // -0.75, right with 0.5 would be 1.5 and reads 1, and a stick of -3 alone reads -1.
    for (auto c : {Case{false, false, 0, 0}, Case{true, false, 0, -1}, Case{false, true, 0, 1},
                   Case{true, true, 0, 0}, Case{false, false, 0.5f, 0.5f}, Case{false, true, 0.5f, 1},
                   Case{true, false, 0.25f, -0.75f}, Case{false, false, -3, -1}}) {
        Input in;
        if (c.left) in.pressButton(InputButton::TurnLeft);
        if (c.right) in.pressButton(InputButton::TurnRight);
        in.setStickTurn(c.stick);
        in.beginFrame();
        EXPECT_FLOAT_EQ(in.turn(), c.turn) << c.left << c.right << " stick " << c.stick;
    }
}

TEST(Buttons, ReleasingAllLetsEveryButtonAndTheStickGo) {
    Input in;
    in.pressButton(InputButton::TurnLeft);
    in.pressButton(InputButton::Jump);
    in.setStickTurn(0.6f);
    in.releaseAllButtons();
    in.beginFrame();
    EXPECT_TRUE(in.buttonPressed(InputButton::Jump)) << "the press still has its frame";
    in.beginFrame();
    EXPECT_FALSE(in.buttonHeld(InputButton::TurnLeft));
    EXPECT_FALSE(in.buttonHeld(InputButton::Jump));
    EXPECT_EQ(in.turn(), 0);
}

TEST(Buttons, BrowserKeysPressWhatTheWindowsKeysPress) {
    struct Case {
        const char* key;
        InputButton button;
    };
    // InputButton::Count is the answer for a name that presses nothing. Browsers name the space
    // bar's key with a single space, so "Space" must not match.
    for (auto c : {Case{" ", InputButton::Jump}, Case{"ArrowUp", InputButton::Jump},
                   Case{"ArrowLeft", InputButton::TurnLeft}, Case{"ArrowRight", InputButton::TurnRight},
                   Case{"Escape", InputButton::Back}, Case{"Backspace", InputButton::Back},
                   Case{"Enter", InputButton::Confirm}, Case{"ArrowDown", InputButton::Count},
                   Case{"Space", InputButton::Count}, Case{"a", InputButton::Count}})
        EXPECT_EQ(buttonForKeyName(c.key), c.button) << "\"" << c.key << "\"";
}

// The browser's arrows move a panel's focus as the window's do; no other key does.
TEST(Buttons, BrowserArrowsMoveTheFocus) {
    struct Case {
        const char* key;
        InputButton nav;
    };
    // An arrow can have two answers: ArrowUp is Jump from buttonForKeyName and NavUp here, while
    // ArrowDown has only the focus move.
    for (auto c :
         {Case{"ArrowUp", InputButton::NavUp}, Case{"ArrowDown", InputButton::NavDown},
          Case{"ArrowLeft", InputButton::NavLeft}, Case{"ArrowRight", InputButton::NavRight},
          Case{" ", InputButton::Count}, Case{"Enter", InputButton::Count}, Case{"Up", InputButton::Count}})
        EXPECT_EQ(navForKeyName(c.key), c.nav) << "\"" << c.key << "\"";
}
