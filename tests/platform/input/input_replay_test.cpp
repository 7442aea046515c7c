// The input phase seen by a replay: what a frame applied can be fed back to give the same frames,
// and a drawn frame that runs two game frames still shows a tap once and a drag in each.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/frame_stepper.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace {
struct FrameState {
    bool down, held, up, jumpPressed, jumpHeld;
    Vec2 position;
    float turn;
    bool operator==(const FrameState&) const = default;
};

FrameState stateOf(const Input& in) {
    return {in.pointerDown(),
            in.pointerHeld(),
            in.pointerUp(),
            in.buttonPressed(InputButton::Jump),
            in.buttonHeld(InputButton::Jump),
            in.pointerPosition(),
            in.turn()};
}

// A few frames of play queued as a window would queue them: a quick tap inside one frame, a drag,
// a key tap with a turn held over it, a stick lean and the lost focus that lets every button go.
const std::vector<std::function<void(Input&)>> kScript = {
    [](Input& in) {
        in.tap({100, 200});
    },
    [](Input&) {},
    [](Input& in) {
        in.press({300.5f, 400.25f});
    },
    [](Input& in) {
        in.move({310.75f, 398});
    },
    [](Input& in) {
        in.move({330, 390});
        in.release();
    },
    [](Input& in) {
        in.pressButton(InputButton::TurnLeft);
        in.pressButton(InputButton::Jump);
        in.releaseButton(InputButton::Jump);
    },
    [](Input& in) { in.setStickTurn(0.4f); },
    [](Input& in) { in.releaseAllButtons(); },
    [](Input&) {},
};
}  // namespace

TEST(InputReplay, WatchedEventsFedBackGiveTheSameFrames) {
    Input live;
    std::vector<std::vector<InputEvent>> applied;
    live.setWatch(
        [&](std::span<const InputEvent> events) { applied.emplace_back(events.begin(), events.end()); });
    std::vector<FrameState> liveFrames;
    for (const auto& queue : kScript) {
        queue(live);
        live.beginFrame();
        liveFrames.push_back(stateOf(live));
    }
    ASSERT_EQ(applied.size(), kScript.size());
    EXPECT_EQ(applied[1].size(), 1u) << "a tap's release is applied in the frame after its press";

    Input replayed;
    size_t frame = 0;
    replayed.setFeed([&](Input& in) {
        for (const InputEvent& e : applied[frame]) in.queue(e);
    });
    for (frame = 0; frame < kScript.size(); ++frame) {
        if (frame == 3) replayed.press({0, 0});  // a stray source while fed reaches nothing
        replayed.beginFrame();
        EXPECT_EQ(stateOf(replayed), liveFrames[frame]) << "frame " << frame;
    }
}

TEST(InputReplay, TwoGameFramesOfOneDrawnFrameSeeATapOnceAndADragInEach) {
    World w;
    FrameStepper stepper;
    std::vector<FrameState> seen;
    auto record = [&] { seen.push_back(stateOf(w.input())); };
    w.input().tap({50, 60});  // pressed and released between two drawn frames at 30 fps
    ASSERT_EQ(stepper.advance(w, 1.0f / 30, record), 2);
    EXPECT_TRUE(seen[0].down && !seen[0].up);
    EXPECT_TRUE(!seen[1].down && seen[1].up) << "the release reaches the second game frame";

    seen.clear();
    w.input().press({10, 10});
    stepper.advance(w, 1.0f / 30, record);
    w.input().move({40, 10});
    stepper.advance(w, 1.0f / 30, record);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const FrameState& s) { return s.down; }), 1);
    for (const FrameState& s : seen) EXPECT_TRUE(s.held) << "a held drag is seen by every game frame";
    EXPECT_EQ(seen[3].position, Vec2(40, 10));
}
