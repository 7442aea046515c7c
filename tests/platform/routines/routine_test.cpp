// Timed routines: when they run, when they resume, and how they end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {
// Checks routine timing by stepping a World by hand and reading what the routines wrote to a
// trace. The component registers its coroutines under names; starting one runs its body up to the
// first co_await, and later world steps resume it when its wait is due. The fixture creates the
// component on first use, and tests compare its trace with the world's count of live routines to
// tell a finished or stopped routine from a waiting one.
class Timer : public Component {
public:
    std::vector<std::string> trace;
    float wait = 0.1f;
    Timer() {
        registerRoutine("tick", &Timer::tick);
        registerRoutine("once", &Timer::once);
    }
    Routine tick() {
        for (int i = 0;; ++i) {
            trace.push_back("tick " + std::to_string(i));
            // The loop has no exit, so this routine ends only when it is stopped or its object
            // goes.
            co_await seconds(wait);
        }
    }
    Routine once() {
        trace.push_back("once starts");
        co_await nextFrame();
        trace.push_back("once ends");
    }
};

class Routines : public ::testing::Test {
protected:
    Timer& timer() {
        // The world owns the component and t is not cleared on destruction, so a test must not
        // call timer() after destroying its object.
        if (!t) t = &w.createObject("timer").addComponent<Timer>();
        return *t;
    }
    World w;
    Timer* t = nullptr;
};
}  // namespace

TEST_F(Routines, StartRunsToTheFirstWaitInsideTheCall) {
    timer().startRoutine("tick");
    EXPECT_EQ(timer().trace, std::vector<std::string>{"tick 0"});
}

TEST_F(Routines, SecondsWaitEndsOnTheFirstFrameAtOrPastItsTime) {
    // Frames of 0.05 s around a 0.1 s wait: not yet after 0.05, due after 0.1.
    timer().startRoutine("tick");
    w.step(0.05f);
    EXPECT_EQ(timer().trace.size(), 1u);
    w.step(0.05f);
    EXPECT_EQ(timer().trace.size(), 2u);
    // One long frame of 0.2 s ends one wait, not two: a routine resumes at most once a frame.
    w.step(0.2f);
    EXPECT_EQ(timer().trace.size(), 3u);
}

TEST_F(Routines, NextFrameResumesOnTheFollowingFrame) {
    timer().startRoutine("once");
    EXPECT_EQ(timer().trace.size(), 1u);
    w.step(0.02f);
    EXPECT_EQ(timer().trace.back(), "once ends");
    EXPECT_EQ(w.routines().count(), 0u);
}

TEST_F(Routines, StopByNameEndsOnlyThatName) {
    timer().startRoutine("tick");
    timer().startRoutine("once");
    timer().stopRoutine("tick");
    // 0.2 s is past the 0.1 s wait, so a tick that was still running would add "tick 1" here.
    w.step(0.2f);
    EXPECT_EQ(timer().trace, (std::vector<std::string>{"tick 0", "once starts", "once ends"}));
    EXPECT_EQ(w.routines().count(), 0u);
}

TEST_F(Routines, RestartByNameBeginsAfresh) {
    timer().startRoutine("tick");
    w.step(0.05f);
    timer().stopRoutine("tick");
    timer().startRoutine("tick");
    EXPECT_EQ(timer().trace, (std::vector<std::string>{"tick 0", "tick 0"}));
    // This is 0.1 s after the first start but 0.05 s after the second; a wait left over from the
    // first would fire now.
    w.step(0.05f);
    EXPECT_EQ(timer().trace.size(), 2u) << "the new wait started at the restart";
}

TEST_F(Routines, RoutinesKeepRunningWhileHiddenAndEndWithTheirObject) {
    timer().startRoutine("tick");
    timer().object().setActive(false);
    w.step(0.1f);
    EXPECT_EQ(timer().trace.size(), 2u);
    w.destroy(timer().object());
    w.step(0.1f);
    w.step(0.1f);
    EXPECT_EQ(w.routines().count(), 0u);
}

TEST_F(Routines, UnknownNameIsLoggedAndStartsNothing) {
    EXPECT_FALSE(timer().startRoutine("nope"));
    EXPECT_EQ(w.routines().count(), 0u);
    EXPECT_FALSE(w.log().lines().empty());
}

// A clone has its template's routines by name, and runs them on itself; a component with none
// registered starts nothing by any name, cloned or not.
TEST_F(Routines, AClonesRoutinesByNameRunOnTheClone) {
    Timer& copy = w.clone(timer());
    EXPECT_TRUE(copy.startRoutine("once"));
    EXPECT_EQ(copy.trace, std::vector<std::string>{"once starts"});
    EXPECT_TRUE(timer().trace.empty()) << "the template runs nothing";

    struct Plain : Component {};
    Plain& plain = w.clone(w.createObject("plain").addComponent<Plain>());
    EXPECT_FALSE(plain.startRoutine("once"));
    w.step(0.02f);
    EXPECT_EQ(copy.trace.back(), "once ends");
}
