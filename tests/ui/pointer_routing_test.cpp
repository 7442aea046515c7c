// The pointer in the real main scene, tapped where a player taps: every visible control under the
// finger does what it shows, every other point does nothing beyond a jump while a run is on, and a
// click is never also a jump.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ball/ball.h"
#include "localisation/localisation_control.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/rewarded_ad.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_layout.h"
#include "support/launched_game.h"

// What the main controls do, each from the state where a player meets it.
TEST(PointerRouting, EachControlDoesWhatItShows) {
    struct Case {
        const char* state;
        const char* control;
        std::function<bool(LaunchedGame&)> did;
    };
    const std::vector<Case> cases{
        {"menu", "开始游戏按钮", [](LaunchedGame& t) { return !t.g->暂停; }},
        {"menu", "设置标签", [](LaunchedGame& t) { return t.shown("设置面板") && !t.shown("开始面板"); }},
        {"menu", "开始标签", [](LaunchedGame& t) { return t.shown("开始面板"); }},  // the tab on stays on
        {"settings", "背景音乐开关",
         [](LaunchedGame& t) {
             const auto& words = t.g->m_当前语言本地化控制->m_当前语言配置;
             return !t.g->m_背景音乐->enabled && t.named<Text>("背景音乐开关文字").text == words["关"];
         }},
        {"settings", "帧率30",
         [](LaunchedGame& t) {
             return t.world->screen().targetFrameRate() == 30 &&
                    t.named<Image>("帧率30").color.r > t.named<Image>("帧率60").color.r;  // marked chosen
         }},
        {"settings", "项目主页按钮",
         [](LaunchedGame& t) {  // headless the address is logged instead of opened
             for (const auto& l : t.world->log().lines())
                 if (l.text.find("url: not opened without a window: https://") == 0) return true;
             return false;
         }},
        {"running", "暂停按钮", [](LaunchedGame& t) { return t.g->暂停 && t.shown("暂停界面"); }},
        {"paused", "暂停继续按钮", [](LaunchedGame& t) { return !t.g->暂停 && !t.shown("暂停界面"); }},
        {"paused", "暂停菜单按钮", [](LaunchedGame& t) { return t.shown("控制面板") && t.g->暂停; }},
        {"failed", "返回菜单按钮",
         [](LaunchedGame& t) { return t.shown("控制面板") && !t.shown("失败界面"); }},
        {"failed", "重新开始按钮", [](LaunchedGame& t) { return !t.g->暂停 && !t.shown("失败界面"); }},
        {"failed", "继续游戏按钮", [](LaunchedGame& t) { return !t.g->暂停 && t.g->安全时刻中(); }},
        {"failed", "看广告按钮", [](LaunchedGame& t) { return t.shown("广告播放界面"); }},
        {"advertisement", "关闭广告按钮",
         [](LaunchedGame& t) { return !t.shown("广告播放界面") && t.g->m_红心 == 0; }},
    };
    for (const auto& c : cases) {
        LaunchedGame t;
        t.g->m_红心 = 0;
        t.reach(c.state);
        t.tapControl(c.control);
        t.step(20);
        EXPECT_TRUE(c.did(t)) << c.control << " in the " << c.state << " state";
    }
}

// Over a grid of the whole screen, every point that is not on a visible control does nothing; while
// a run is on it is a jump and nothing else.
TEST(PointerRouting, EveryOtherPointIsNothingButAGameTap) {
    for (const char* state :
         {"menu", "settings", "shop", "running", "failed", "continued", "advertisement"}) {
        LaunchedGame t;
        t.reach(state);
        t.countControls();
        const float w = float(t.world->screen().width()), h = float(t.world->screen().height());
        for (int gx = 0; gx < 9; ++gx) {
            for (int gy = 0; gy < 16; ++gy) {
                const Vec2 at{w * (float(gx) + 0.5f) / 9, h * (float(gy) + 0.5f) / 16};
                const auto p = t.placed();
                if (UiLayout::controlOf(UiLayout::topAt(p, at))) continue;
                const bool running = !t.g->暂停;
                t.g->m_跳跃能量 = 5;  // enough for every tap of the grid
                auto* body = t.g->m_当前小球控制->object().getComponent<Rigidbody>();
                const int jumps = t.g->m_跳跃音效->playCount();
                t.tapAt(at);
                EXPECT_TRUE(t.fired.empty()) << state << ": the point " << at.x << "," << at.y << " clicked "
                                             << t.fired.begin()->first;
                t.fired.clear();
                if (running) {
                    EXPECT_EQ(t.g->m_跳跃音效->playCount(), jumps + 1)
                        << state << ": a tap at " << at.x << "," << at.y;
                    body->setVelocity(Vec3(0, 0, 0));
                } else {
                    EXPECT_TRUE(t.g->暂停) << state;
                }
            }
        }
    }
}

// A click on a control is the UI's: no jump and no drag, however long the finger stays down.
TEST(PointerRouting, AClickIsNeverAlsoAJump) {
    for (const int hold : {1, 2, 8}) {
        LaunchedGame t;
        t.tapControl("开始游戏按钮", hold);
        ASSERT_FALSE(t.g->暂停);
        EXPECT_NEAR(t.g->m_跳跃能量, 10.0f * t.g->m_能量上限倍增, 0.2f) << "held " << hold << " frames";
        EXPECT_FALSE(t.g->上次鼠标是否按下);
    }
}

// A press that leaves the control before its release clicks nothing.
TEST(PointerRouting, ReleasingAwayFromTheControlClicksNothing) {
    LaunchedGame t;
    auto& world = t.world;
    auto* g = t.g;
    auto step = [&](int n = 1) { t.step(n); };
    const auto placed = [&] { return t.placed(); };
    const auto all = placed();
    const UiPlaced* play = UiLayout::find(all, "开始游戏按钮");
    ASSERT_NE(play, nullptr);
    world->input().press(play->rect.centre());
    step();
    world->input().move(play->rect.centre() + Vec2(0, 400));
    step();
    world->input().release();
    step(3);
    EXPECT_TRUE(g->暂停);
}

// A listener that throws is one log line naming the control and the entry point; the frame goes on.
TEST(PointerRouting, AThrowingListenerIsOneLineAndTheNextFrameRuns) {
    LaunchedGame t;
    auto& world = t.world;
    t.named<Button>("下一关按钮").onClick.addListener([] { throw std::runtime_error("broken"); });
    world->log().clear();
    t.tapControl("下一关按钮");
    int lines = 0;
    for (const auto& l : world->log().lines())
        if (l.text.find("下一关按钮") != std::string::npos && l.text.find("onClick") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
    const auto frame = world->time().frameCount();
    t.step();
    EXPECT_EQ(world->time().frameCount(), frame + 1);
    t.tapControl("开始游戏按钮");
    EXPECT_FALSE(t.g->暂停) << "the controls still work";
}

// A panel that is fading out is already closed to the finger: a tap on Play right after the
// achievements close starts the run, at every moment of the fade.
TEST(PointerRouting, APanelFadingOutTakesNoPress) {
    for (const int framesAfterClose : {0, 3, 7}) {
        LaunchedGame t;
        t.tapControl("成就按钮");
        t.step(20);
        ASSERT_TRUE(t.shown("成就面板"));
        const auto open = t.placed();
        const UiPlaced* play = UiLayout::find(open, "开始游戏按钮");
        ASSERT_NE(play, nullptr);
        const Vec2 playAt = play->rect.centre();
        ASSERT_NE(UiLayout::controlOf(UiLayout::topAt(open, playAt)), play->object)
            << "the open panel covers Play";
        t.tapControl("成就关闭");
        t.step(framesAfterClose);
        auto* panel = t.world->find("成就面板")->getComponent<UIElement>();
        ASSERT_TRUE(panel->isVisible() && panel->animationAlpha() > 0) << "still fading out";
        t.tapAt(playAt);
        EXPECT_FALSE(t.g->暂停) << "Play tapped " << framesAfterClose << " frames after the close";
    }
}
