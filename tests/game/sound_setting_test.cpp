// The sound toggle of the settings tab: one switch for music and effects, stored under a key of its
// own, and a launch starts with the choice the player left.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/sound_switch.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "support/main_scene_fixture.h"
#include "ui/tab_manager.h"

namespace {
class SoundSetting : public MainSceneFixture {
protected:
    Toggle& toggle() { return named<Toggle>("背景音乐开关"); }
    const std::string& label() { return named<Text>("背景音乐开关文字").text; }
    void openSettings() {
        g->m_控制面板切换管理->切换到指定面板(1);
        step(20);
    }
};
}  // namespace

TEST_F(SoundSetting, TheToggleSilencesMusicAndEffectsAndIsStored) {
    loadMainScene();
    openSettings();
    ASSERT_TRUE(toggle().isOn());
    EXPECT_EQ(label(), "On");
    toggle().click();
    EXPECT_EQ(store().getInt("静音"), 1);
    EXPECT_FALSE(soundSwitchOf(*world).on());
    EXPECT_FALSE(g->m_背景音乐->heard());
    EXPECT_FALSE(g->m_跳跃音效->heard()) << "effects follow the same switch";
    EXPECT_EQ(label(), "Off");
    toggle().click();
    EXPECT_EQ(store().getInt("静音"), 0);
    EXPECT_TRUE(g->m_背景音乐->heard());
    EXPECT_TRUE(g->m_跳跃音效->heard());
    EXPECT_EQ(label(), "On");
}

TEST_F(SoundSetting, ALaunchStartsWithTheStoredChoice) {
    struct Case {
        int stored;
        bool on;
        const char* label;
    };
    for (auto c : {Case{1, false, "Off"}, Case{0, true, "On"}}) {
        // A launch of its own for each case, as the fixture makes one.
        world = std::make_unique<World>();
        world->setStore(std::make_unique<MemoryStore>());
        world->setService(std::make_unique<AssetFolder>(TOWERHOP_SOURCE_ASSETS));
        主逻辑::m_唯一实例.reset();
        store().setInt("静音", c.stored);
        loadMainScene();
        openSettings();
        EXPECT_EQ(toggle().isOn(), c.on) << c.stored;
        EXPECT_EQ(label(), c.label) << c.stored;
        EXPECT_EQ(g->m_背景音乐->heard(), c.on) << c.stored;
        EXPECT_EQ(g->m_音效播放源->heard(), c.on) << c.stored;
    }
}
