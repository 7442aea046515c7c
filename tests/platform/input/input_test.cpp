// The primary pointer as the game reads it frame by frame.
#include <gtest/gtest.h>

#include "platform/input/input.h"

// The tap holds a press and a release, but beginFrame lets only the press through; the release
// waits for the second frame, and the third clears it.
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
    // Down marks only the frame of the press, while held lasts until the release.
    EXPECT_FALSE(in.pointerDown());
    EXPECT_EQ(in.pointerPosition(), Vec2(50, 0));
    in.release();
    in.beginFrame();
    EXPECT_TRUE(in.pointerUp());
    EXPECT_FALSE(in.pointerHeld());
}

TEST(Pointer, AReleaseWithoutAPressIsIgnored) {
    Input in;
    // No press came before, so the release must be dropped and not kept for a later frame.
    in.release();
    in.beginFrame();
    EXPECT_FALSE(in.pointerUp());
}
