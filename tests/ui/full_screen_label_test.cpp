// The settings tab's two outward controls say what they do: the full-screen button what a press will
// do, however the screen got where it is and in the language on screen; the project page control
// that no browser opened the page.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input/screen.h"
#include "platform/services/url_opener.h"
#include "platform/ui/ui_element.h"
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

namespace {
// A browser that opens every page, or none.
class Browser : public UrlOpener {
public:
    explicit Browser(bool opens) : m_opens(opens) {}
    bool open(const std::string&) override { return m_opens; }

private:
    bool m_opens;
};
}  // namespace

// The project page control says so when no browser opened the page, and only then.
TEST_F(FullScreenLabel, TheProjectPageControlSaysWhenNoBrowserOpened) {
    loadMainScene();
    g->m_控制面板切换管理->切换到指定面板(1);
    step(20);
    const auto noticeUp = [&] {
        SceneObject* notice = world->find("网页提示框");
        return notice && notice->getComponent<UIElement>()->isShown();
    };
    for (const bool opens : {true, false}) {
        world->setService<UrlOpener>(std::make_unique<Browser>(opens));
        named<Button>("项目主页按钮").click();
        step(20);
        EXPECT_EQ(noticeUp(), !opens) << "a browser opened the page: " << opens;
    }
    EXPECT_NE(named<Text>("网页未打开文本").text.find("towerhop.net"), std::string::npos);
    step(int(6.0f / kFrameTime));
    EXPECT_FALSE(noticeUp()) << "the notice goes after a while";
}
