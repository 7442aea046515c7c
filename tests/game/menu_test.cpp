// The menu operations: the level choice within what has been cleared, the device settings, panel
// groups, one-shot sounds and web pages.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/controller.h"
#include "game/scene_names.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/services/headless_url_opener.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "support/world_fixture.h"

namespace {
// Calls the controller's menu operations directly and reads what they leave behind in the labels,
// the store, the screen, the audio sources and the URL opener. The controller sits on an inactive
// object and is given just the two labels and two audio sources these operations write to, so an
// operation that reaches for another field needs that field wired in the constructor first. No
// test steps a frame: each effect must be there when the call returns.
class MenuTest : public WorldFixture {
protected:
    MenuTest() {
        SceneObject& o = world->createObject("主逻辑");
        o.setActive(false);  // the operations only: no start-up hooks
        g = &o.addComponent<主逻辑>();
        g->m_关卡文本选关 = world->createObject("选关").addComponent<Text>();
        g->m_当前分辨率文本 = world->createObject("分辨率").addComponent<Text>();
        g->m_背景音乐 = world->createObject("音乐").addComponent<AudioSource>();
        g->m_音效播放源 = world->createObject("音效").addComponent<AudioSource>();
    }
    主逻辑* g = nullptr;
};
}  // namespace

TEST_F(MenuTest, LevelStepsStayWithinClearedLevels) {
    struct Case {
        std::optional<int> cleared;  // stored "最高通关关卡"
        int from;
        bool next;
        int level;
        const char* shown;
    };
    // Levels count from 0 and the label from 1, so level 100 shows "101". The stored number of
    // cleared levels is also the highest index open: with 3 cleared, level 3 is the last. Level
    // 100 is the ceiling even with 150 cleared, and a start beyond the open levels (7 with nothing
    // stored) is pulled back to 0.
    const Case cases[]{
        {std::nullopt, 0, true, 0, "1"},
        {std::nullopt, 7, true, 0, "1"},
        {150, 99, true, 100, "101"},
        {150, 100, true, 100, "101"},
        {3, 3, true, 3, "4"},
        {3, 1, true, 2, "3"},
        {std::nullopt, 0, false, 0, "1"},
        {150, 5, false, 4, "5"},
    };
    for (const auto& c : cases) {
        // A fresh store for each case keeps the "nothing stored" cases truly empty and stops an
        // earlier case's write from satisfying the hasInt check below.
        world->setStore(std::make_unique<MemoryStore>());
        if (c.cleared) store().setInt("最高通关关卡", *c.cleared);
        g->m_当前关卡 = c.from;
        c.next ? g->下一关() : g->上一关();
        EXPECT_EQ(g->m_当前关卡, c.level) << c.from << (c.next ? " next" : " previous");
        EXPECT_EQ(g->m_关卡文本选关->text, c.shown) << c.from;
        EXPECT_TRUE(store().hasInt("当前关卡")) << "stored also when unchanged";
        EXPECT_EQ(store().getInt("当前关卡"), c.level) << c.from;
    }
}

TEST_F(MenuTest, ResolutionKeepsTheScreenAspect) {
    struct Case {
        int w, h, width, height;
        const char* shown;
    };
    // 1284 x 2778 gives 1557.76 and 1038.51, 750 x 1334 gives 1280.64 and 853.76: all cut, not rounded.
    for (auto c : {Case{1080, 2340, 720, 1560, "720P"}, Case{1170, 2532, 720, 1558, "720P"},
                   Case{720, 1280, 480, 853, "480P"}, Case{1125, 2436, 720, 1559, "720P"},
                   Case{1284, 2778, 720, 1557, "720P"}, Case{1284, 2778, 480, 1038, "480P"},
                   Case{750, 1334, 720, 1280, "720P"}, Case{750, 1334, 480, 853, "480P"}}) {
        // The height is the chosen width divided by this ratio: 720 / (1170 / 2532) is 1558.15,
        // cut to 1558. 1080 x 2340 comes to exactly 1560, so a float result a hair below it would
        // be cut to 1559.
        g->m_屏幕宽高比 = float(c.w) / float(c.h);
        g->设置分辨率(c.width);
        EXPECT_EQ(world->screen().resolutionWidth(), c.width) << c.w << "x" << c.h;
        EXPECT_EQ(world->screen().resolutionHeight(), c.height) << c.w << "x" << c.h;
        EXPECT_TRUE(world->screen().fullScreen());
        EXPECT_EQ(g->m_当前分辨率文本->text, c.shown);
    }
}

TEST_F(MenuTest, SoundAndFrameRateSettingsApplyAtOnce) {
    g->设置声音(false);
    EXPECT_FALSE(g->m_背景音乐->enabled);
    g->设置声音(true);
    EXPECT_TRUE(g->m_背景音乐->enabled);
    g->设置FPS(30);
    EXPECT_EQ(world->screen().targetFrameRate(), 30);
}

TEST_F(MenuTest, PlaySoundReplacesTheClipOnTheOneShotSource) {
    auto a = std::make_shared<AudioClip>();
    auto b = std::make_shared<AudioClip>();
    g->播放声音(a);
    g->播放声音(b);
    EXPECT_EQ(g->m_音效播放源->clip, b);
    EXPECT_EQ(g->m_音效播放源->lastPlayed(), b);
    EXPECT_EQ(g->m_音效播放源->playCount(), 2);
}

TEST_F(MenuTest, GroupOperationsShowAndHideByName) {
    auto& e = world->createObject(界面组::控制面板).addComponent<UIElement>();
    e.groupName = 界面组::控制面板;
    g->切换界面组隐藏(界面组::控制面板);
    EXPECT_FALSE(e.isShown());
    g->切换界面组显示(界面组::控制面板);
    EXPECT_TRUE(e.isShown());
    // A name no element carries must leave the shown element as it is.
    g->切换界面组显隐("没有的组", false);
    EXPECT_TRUE(e.isShown());
    g->切换界面组显隐(界面组::控制面板, false);
    EXPECT_FALSE(e.isShown());
}

TEST_F(MenuTest, WebPageGoesToThePlatformOpener) {
    auto& opener = world->setService<UrlOpener>(std::make_unique<HeadlessUrlOpener>(world->log()));
    g->跳转到网页("https://example.com/towerhop");
    g->跳转到网页("");
    // The empty address must not reach the opener, so one request is expected from two calls. The
    // cast holds because the service set above is a HeadlessUrlOpener.
    EXPECT_EQ(static_cast<HeadlessUrlOpener&>(opener).requested(),
              (std::vector<std::string>{"https://example.com/towerhop"}));
}
