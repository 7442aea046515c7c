// The timed notice stays up 5 seconds whatever duration is asked for, restarts on a repeat, and
// asks again for the hide every frame after that.
#include <gtest/gtest.h>

#include "platform/ui/ui_element.h"
#include "support/world_fixture.h"
#include "ui/auto_close.h"
#include "ui/timed_notice.h"

namespace {
// Runs the notice's countdown with chosen frame times and watches one panel through its shown
// state and its closing event. Showing sets the countdown to 5 s, each frame subtracts its time,
// and a result below 0 asks the panel to hide and puts the countdown back to 0.
class NoticeTest : public WorldFixture {
protected:
    NoticeTest() {
        panel = &world->createObject("提示").addComponent<UIElement>();
        panel->hide(true);
        // The event fires for a hide asked of a panel already down too, so this counts requests
        // and not changes of state.
        panel->closing.addListener([this] { ++closes; });
        notice = &world->createObject("提示计时").addComponent<UIE自动隐藏>();
        notice->m_关联UIE = *panel;
    }
    static constexpr float kDt = 0.25f;  // exact in binary: 20 frames make 5 s
    UIElement* panel = nullptr;
    UIE自动隐藏* notice = nullptr;
    int closes = 0;
};
}  // namespace

TEST_F(NoticeTest, StaysUpFiveSecondsWhateverTheDuration) {
    for (float asked : {1.0f, 30.0f}) {
        notice->显示(asked);
        EXPECT_TRUE(panel->isShown()) << asked;
        EXPECT_LT(panel->animationAlpha(), 1.0f) << asked << ": the notice comes in with its animation";
        closes = 0;
        step(20, kDt);  // the countdown reaches 0, not below
        EXPECT_TRUE(panel->isShown()) << asked;
        EXPECT_EQ(closes, 0) << asked;
        // Frame 21 takes the countdown from 0 to -0.25, which is the first value that hides.
        step(1, kDt);
        EXPECT_FALSE(panel->isShown()) << asked;
        EXPECT_EQ(closes, 1) << asked;
        EXPECT_EQ(notice->m_自动隐藏倒计时, 0.0f);
    }
}

TEST_F(NoticeTest, RepeatRestartsTheFiveSeconds) {
    notice->显示(5);
    step(12, kDt);  // 3 s
    int shows = 0;
    panel->showing.addListener([&] { ++shows; });
    notice->显示(5);
    EXPECT_EQ(shows, 1) << "shown again";
    step(16, kDt);  // 7 s after the first
    EXPECT_TRUE(panel->isShown());
    // The repeat came at 3 s, so 1 s is left here: four frames bring it to 0 and the fifth goes
    // below.
    step(5, kDt);
    EXPECT_FALSE(panel->isShown());
}

TEST_F(NoticeTest, ZeroFrameTimeHidesNothingAndOtherwiseTheHideRepeats) {
    step(1, 0.0f);
    EXPECT_EQ(closes, 0) << "the countdown did not move";
    step(3, 0.02f);
    EXPECT_EQ(closes, 3) << "from 0 every positive frame asks for the hide again";
    EXPECT_EQ(notice->m_自动隐藏倒计时, 0.0f);
}

TEST_F(NoticeTest, WithoutAPanelItSaysSoOnceAndKeepsCounting) {
    auto& bare = world->createObject("无面板计时").addComponent<UIE自动隐藏>();
    bare.显示(1);
    step(3, kDt);
    // 5 - 3 × 0.25 = 4.25, although 1 s was asked for.
    EXPECT_EQ(bare.m_自动隐藏倒计时, 4.25f);
    step(30, kDt);
    int errors = 0;
    for (const auto& l : world->log().lines()) errors += l.level == Log::Level::Error;
    // Of the 30 frames, 17 use up the 4.25 s and the other 13 each ask for a hide, yet the missing
    // panel is logged once.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(world->log().lines().back().text.find("无面板计时") != std::string::npos);
}

TEST_F(NoticeTest, OvershootHidesInTheSameFrame) {
    notice->显示(5);
    // About 0.01 s remains, so the next frame of 0.02 s crosses 0 without landing on it.
    step(1, 4.99f);
    EXPECT_TRUE(panel->isShown());
    step(1, 0.02f);
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(UIE自动关闭{}.m_倒计时, 1.0f);
}
