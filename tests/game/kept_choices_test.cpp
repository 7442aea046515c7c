// The player's choices that outlive a launch: the frame rate and the render width picked in the
// settings tab, and the ball skin put on in the shop. A launch starts in them from its first frame;
// a stored value the game cannot honour gives way to what start-up sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ui/palette.h"
#include "content/ui_factory.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/input/screen.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/analytics_outbox.h"
#include "platform/store/sqlite/sqlite_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "rewards/shop_display.h"
#include "rewards/shop_item.h"
#include "ball/ball.h"
#include "support/main_scene_fixture.h"
#include "ui/tab_manager.h"
#include "support/scratch_path.h"

namespace fs = std::filesystem;

namespace {
constexpr int kSettingsTab = 1;
constexpr int kShopTab = 2;

class KeptChoices : public MainSceneFixture {
protected:
    // The shop item of a skin, started or not (a hidden page's items start when it first shows).
    商品& item(int number) {
        商品* found = nullptr;
        world->forEachObject([&](SceneObject& o) {
            if (auto* i = o.getComponent<商品>(); i && i->m_商品编号 == number) found = i;
        });
        EXPECT_NE(found, nullptr) << number;
        return *found;
    }
    void openTab(int tab) {
        g->m_控制面板切换管理->切换到指定面板(tab);
        step(20);
    }
    // The choice buttons of the settings tab draw the chosen one gold.
    bool markedChosen(const char* button) {
        return named<Button>(button).object().getComponent<Image>()->color == palette::kGold;
    }
    // What the ball wears and sounds like is the skin's template and clip.
    void expectWears(int skin) {
        const auto* look = g->m_当前小球模型->getComponent<MeshRenderer>();
        const auto* model = g->m_小球模型列表[size_t(skin)]->getComponent<MeshRenderer>();
        EXPECT_EQ(look->mesh, model->mesh) << skin;
        EXPECT_EQ(look->material, model->material) << skin;
        EXPECT_EQ(g->m_当前小球控制->m_小球弹跳声音->clip, g->m_小球音效列表[size_t(skin)]) << skin;
        EXPECT_FLOAT_EQ(g->m_能量上限倍增, item(skin).m_能量上限倍增) << skin;
        EXPECT_FLOAT_EQ(g->m_能量恢复倍增, item(skin).m_能量恢复倍增) << skin;
        for (int other : {0, 2, 5})
            EXPECT_EQ(item(other).m_选择按钮->isOn(), other == skin)
                << "toggle " << other << " with skin " << skin;
    }
    int skinLogLines() const {
        int n = 0;
        for (const auto& l : world->log().lines())
            n += l.level == Log::Level::Error && l.text.starts_with("小球: the stored skin");
        return n;
    }
};
}  // namespace

// The first frame after a launch, for stored values the game honours and ones it cannot.
TEST_F(KeptChoices, ALaunchStartsInTheStoredChoicesItCanHonour) {
    struct Case {
        const char* what;
        int skin;
        bool owned;
        int fps, width;  // stored; 0 stores nothing
        int wornSkin, shownFps, shownWidth;
        int skinLogLines;
    };
    const Case cases[] = {
        {"nothing stored", 0, true, 0, 0, 0, 60, 1080, 0},
        {"an owned skin, 30 and 720", 5, true, 30, 720, 5, 30, 720, 0},
        {"the start-up values themselves", 2, true, 60, 1080, 2, 60, 1080, 0},
        {"a skin not owned", 5, false, 30, 1080, 0, 30, 1080, 1},
        {"a skin the shop does not sell", 999, true, 0, 720, 0, 60, 720, 1},
        {"a negative skin", -1, true, 0, 0, 0, 60, 1080, 1},
        {"a frame rate and width the tab does not offer", 2, true, 45, 480, 2, 60, 1080, 0},
        {"a negative frame rate and width", 0, true, -30, -720, 0, 60, 1080, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch(std::make_unique<MemoryStore>());
        store().setInt("首次运行", 100);
        store().setInt("使用中小球", c.skin);
        if (c.owned) store().setInt("商品状态" + std::to_string(c.skin), 1);
        if (c.fps) store().setInt("目标FPS", c.fps);
        if (c.width) store().setInt("宽分辨率", c.width);
        loadMainScene();

        // The first frame: the screen, the ball and the shop's toggles.
        EXPECT_EQ(world->screen().targetFrameRate(), c.shownFps);
        EXPECT_EQ(world->screen().resolutionWidth(), c.shownWidth);
        EXPECT_EQ(world->screen().resolutionHeight(), c.shownWidth * 1920 / 1080);
        expectWears(c.wornSkin);
        EXPECT_EQ(skinLogLines(), c.skinLogLines);

        openTab(kSettingsTab);
        EXPECT_EQ(g->m_当前分辨率文本->text, std::to_string(c.shownWidth) + "P");  // kept, not shown
        EXPECT_EQ(markedChosen("帧率30"), c.shownFps == 30);
        EXPECT_EQ(markedChosen("帧率60"), c.shownFps == 60);
        EXPECT_EQ(markedChosen("分辨率720"), c.shownWidth == 720);
        EXPECT_EQ(markedChosen("分辨率1080"), c.shownWidth == 1080);

        openTab(kShopTab);
        for (int skin : {0, 2, 5}) {
            SceneObject* inUse = item(skin).m_选择按钮->object().findChild(商店外观::kInUseLabel);
            ASSERT_NE(inUse, nullptr);
            EXPECT_EQ(inUse->activeSelf(), skin == c.wornSkin) << "the in-use mark on skin " << skin;
        }
        expectWears(c.wornSkin);  // the items' own first frame leaves the restored skin on
    }
}

// The adaptive resolution of a slow device is the game's doing, not the player's choice.
TEST_F(KeptChoices, OnlyTheSettingsTabsResolutionIsKept) {
    loadMainScene();
    g->选择分辨率(720);
    g->设置分辨率(480);
    EXPECT_EQ(store().getInt("宽分辨率"), 720);
}

// Putting the stored skin back on at start-up is no new choice: nothing is recorded for analytics.
TEST_F(KeptChoices, RestoringASkinIsNoNewChoice) {
    store().setInt("首次运行", 100);
    store().setInt("商品状态2", 1);
    store().setInt("使用中小球", 2);
    loadMainScene();
    expectWears(2);
    for (const auto& r : world->service<AnalyticsOutbox>()->records()) EXPECT_NE(r.event, "切换小球");
}

// Quit and relaunch on the real store file: what the player chose is what the next launch shows.
TEST_F(KeptChoices, ChoicesSurviveARelaunchOnTheSqliteStore) {
    const fs::path dir = scratchPath("kept");
    fs::remove_all(dir);
    fs::create_directories(dir);
    Log storeLog;  // outlives both launches' stores
    const fs::path file = dir / "settings.db";

    relaunch(std::make_unique<SqliteStore>(file, storeLog));
    loadMainScene();
    openTab(kSettingsTab);
    named<Button>("帧率30").click();
    named<Button>("分辨率720").click();
    openTab(kShopTab);
    商品& bought = item(5);
    g->m_金币 = bought.m_价格;
    bought.m_购买按钮->click();
    bought.m_选择按钮->click();
    expectWears(5);

    relaunch(std::make_unique<SqliteStore>(file, storeLog));
    loadMainScene();
    EXPECT_EQ(world->screen().targetFrameRate(), 30);
    EXPECT_EQ(world->screen().resolutionWidth(), 720);
    expectWears(5);
    EXPECT_EQ(g->m_金币, 0) << "the purchase was kept too";
    openTab(kSettingsTab);
    EXPECT_TRUE(markedChosen("帧率30"));
    EXPECT_TRUE(markedChosen("分辨率720"));
    EXPECT_FALSE(markedChosen("分辨率1080"));

    world.reset();
    fs::remove_all(dir);
}
