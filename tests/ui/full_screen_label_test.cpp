// The full-screen button says what a press will do, however the screen got where it is and in the
// language on screen.
#include <gtest/gtest.h>

#include "platform/input/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "support/main_scene_fixture.h"
#include "ui/tab_manager.h"

class FullScreenLabel : public MainSceneFixture {};

TEST_F(FullScreenLabel, ReadsWhatAPressWillDo) {
    loadMainScene();  // English
    g->m_控制面板切换管理->切换到指定面板(1);
    step(20);
    const auto label = [&] { return named<Text>("全屏按钮文字").text; };
    EXPECT_EQ(label(), "Full screen");
    named<Button>("全屏按钮").click();
    step();
    EXPECT_TRUE(world->screen().windowFullScreen());
    EXPECT_EQ(label(), "Windowed");
    world->screen().setWindowFullScreen(false);  // as F11 does
    step();
    EXPECT_EQ(label(), "Full screen");
    world->screen().setWindowFullScreen(true);
    step();
    named<Toggle>("语言中文").click();
    step();
    EXPECT_EQ(label(), "退出全屏");
}
