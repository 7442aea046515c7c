// Reduced motion and larger text, as the settings tab offers them. Reduced motion takes away what
// is seen of the camera shake, the snow and the coin flights while the rules that time them run on
// unchanged, so a seeded run is the same run either way; larger text draws every text 1.25 times
// its size. Both are kept across launches.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "ball/ball.h"
#include "game/keys.h"
#include "game/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/particle_system.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite/sqlite_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/text_scale.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_layout.h"
#include "rewards/coin_flight.h"
#include "support/main_scene_fixture.h"
#include "support/scratch_path.h"
#include "tower/crumble_steps.h"
#include "ui/tab_manager.h"

namespace fs = std::filesystem;

namespace {
constexpr int kSettingsTab = 1;

class Comfort : public MainSceneFixture {
protected:
    void launchWithReducedMotion(bool on) {
        relaunch(std::make_unique<MemoryStore>());
        store().setInt(存档键::减少动效, on ? 1 : 0);
        loadMainScene();
    }
    void openSettings() {
        g->m_控制面板切换管理->切换到指定面板(kSettingsTab);
        step(20);
    }
    // What the painter draws of the World's particle systems: the visible ones.
    bool snowSeen() {
        bool seen = false;
        world->forEachVisible<ParticleSystem>(
            [&](ParticleSystem& p) { seen = seen || &p == g->m_下雪特效.get(); });
        return seen;
    }
    // The flying coins a player sees on a 1080 x 1920 screen.
    int coinsSeen() {
        int n = 0;
        for (const UiPlaced& p : UiLayout::visible(*world, {1080, 1920}))
            n += p.object->getComponent<目标跟随2D>() != nullptr;
        return n;
    }
};

// What a run with a shake leaves behind: where the camera sat, the shake's countdown half-way and
// after, and the run's own figures and next random draw.
struct ShakenRun {
    std::vector<Vec3> camera;  // the camera's local position on each frame of the shake
    float halfWay = 0, after = 0;
    float ballHeight = 0;
    float nextDraw = 0;

    // Frames of the shake on which the camera sat elsewhere than before it.
    [[nodiscard]] int framesMoved() const {
        int n = 0;
        for (const Vec3& p : camera) n += p != camera.front();
        return n;
    }
};
}  // namespace

TEST_F(Comfort, ReducedMotionHoldsTheCameraWhileTheShakeRunsTheSameDraws) {
    const auto shake = [&](bool reduced) {
        launchWithReducedMotion(reduced);
        g->重新游戏();
        step(30);
        ShakenRun r;
        r.camera.push_back(g->m_主摄像机->transform().localPosition());
        g->m_震动倒计时 = 0.5f;
        g->m_震动幅度 = 1.0f;
        for (int i = 0; i < 30; ++i) {
            step();
            r.camera.push_back(g->m_主摄像机->transform().localPosition());
            if (i == 11) r.halfWay = g->m_震动倒计时;
        }
        r.after = g->m_震动倒计时;
        r.ballHeight = g->m_当前小球控制->transform().position().y;
        r.nextDraw = world->random().range(0.0f, 1.0f);
        return r;
    };
    const ShakenRun off = shake(false);
    const ShakenRun on = shake(true);

    EXPECT_NEAR(on.halfWay, 0.26f, 1e-4f);
    EXPECT_FLOAT_EQ(on.halfWay, off.halfWay);
    EXPECT_FLOAT_EQ(on.after, 0.0f);
    EXPECT_FLOAT_EQ(off.after, 0.0f);
    EXPECT_FLOAT_EQ(on.nextDraw, off.nextDraw) << "the shake drew a different count of numbers";
    EXPECT_FLOAT_EQ(on.ballHeight, off.ballHeight) << "the run went otherwise";
    EXPECT_EQ(on.framesMoved(), 0) << "with reduced motion the camera stays put";
    EXPECT_GE(off.framesMoved(), 20) << "without it the camera shakes";
}

// The snow keeps its play and stop rule; reduced motion only keeps it out of sight, and turning it
// off brings back the snow as its rule left it.
TEST_F(Comfort, ReducedMotionKeepsTheSnowsStateButNotItsSight) {
    launchWithReducedMotion(true);
    ParticleSystem& snow = *g->m_下雪特效;
    ASSERT_TRUE(snow.isStopped());
    tower_crumble::切换下雪(*g);
    EXPECT_TRUE(snow.isPlaying());
    EXPECT_FALSE(snowSeen());
    tower_crumble::切换下雪(*g);
    EXPECT_TRUE(snow.isStopped());
    tower_crumble::切换下雪(*g);

    g->设置减少动效(false);
    EXPECT_TRUE(snow.isPlaying());
    EXPECT_TRUE(snowSeen());
    g->设置减少动效(true);
    EXPECT_FALSE(snowSeen());
    EXPECT_TRUE(snow.isPlaying());
}

// A claimed gift pays the same coins and its three coins land on the same frames with their sound,
// drawn only without reduced motion.
TEST_F(Comfort, ReducedMotionFliesTheGiftsCoinsUnseen) {
    struct Flight {
        int coins = 0;                  // the balance after the claim
        std::vector<int> landedFrames;  // frames after the claim on which a coin sound played
        int mostSeen = 0;               // flying coins seen at once
    };
    const auto claim = [&](bool reduced) {
        relaunch(std::make_unique<MemoryStore>());
        store().setString(存档键::上次周期领奖时间, "long ago");  // the gift is due
        store().setInt(存档键::减少动效, reduced ? 1 : 0);
        loadMainScene();
        step(2);
        SceneObject* chest = world->find("宝箱");
        EXPECT_NE(chest, nullptr);
        if (!chest) return Flight{};
        chest->getComponent<Button>()->click();
        Flight f;
        f.coins = g->m_金币;
        const AudioSource& sound = *g->m_目标跟随1->m_到达音效;
        int plays = sound.playCount();
        for (int frame = 1; frame <= 400; ++frame) {
            step();
            f.mostSeen = std::max(f.mostSeen, coinsSeen());
            for (; plays < sound.playCount(); ++plays) f.landedFrames.push_back(frame);
        }
        return f;
    };
    const Flight seen = claim(false);
    const Flight unseen = claim(true);
    EXPECT_GT(seen.coins, 0);
    EXPECT_EQ(unseen.coins, seen.coins);
    ASSERT_EQ(seen.landedFrames.size(), 3u) << "three coins land within the frames looked at";
    EXPECT_EQ(unseen.landedFrames, seen.landedFrames);
    EXPECT_EQ(seen.mostSeen, 3);
    EXPECT_EQ(unseen.mostSeen, 0);
}

// The settings rows switch both choices at once and the next launch on the real store file starts
// in them: the toggles say so, the snow stays unseen, the texts are drawn larger.
TEST_F(Comfort, BothChoicesSurviveARelaunchOnTheSqliteStore) {
    const fs::path dir = scratchPath("comfort");
    fs::remove_all(dir);
    fs::create_directories(dir);
    Log storeLog;  // outlives both launches' stores
    const fs::path file = dir / "settings.db";

    relaunch(std::make_unique<SqliteStore>(file, storeLog));
    loadMainScene();
    EXPECT_FLOAT_EQ(TextScale::factorOf(*world), 1.0f);
    EXPECT_FALSE(g->m_减少动效);
    openSettings();
    named<Toggle>("减少动效开关").click();
    named<Toggle>("大字开关").click();
    EXPECT_TRUE(g->m_减少动效);
    EXPECT_FLOAT_EQ(TextScale::factorOf(*world), 1.25f) << "the texts grow at once";

    relaunch(std::make_unique<SqliteStore>(file, storeLog));
    loadMainScene();
    EXPECT_TRUE(g->m_减少动效);
    EXPECT_FALSE(g->m_下雪特效->isActive());
    EXPECT_FLOAT_EQ(TextScale::factorOf(*world), 1.25f);
    openSettings();
    for (const char* row : {"减少动效开关", "大字开关"}) {
        EXPECT_TRUE(named<Toggle>(row).isOn()) << row;
        EXPECT_EQ(
            named<Toggle>(row).object().findChild(std::string(row) + "文字")->getComponent<Text>()->text,
            "On")
            << row;
    }
    named<Toggle>("大字开关").click();
    EXPECT_FLOAT_EQ(TextScale::factorOf(*world), 1.0f);

    world.reset();
    fs::remove_all(dir);
}

// The ghost's row keeps the player's word for the ghost: on unless turned off.
TEST_F(Comfort, TheGhostsRowStoresOffAsOne) {
    loadMainScene();
    openSettings();
    Toggle& ghost = named<Toggle>("幽灵开关");
    EXPECT_TRUE(ghost.isOn()) << "the ghost shows by default";
    ghost.click();
    EXPECT_EQ(store().getInt(存档键::幽灵关闭), 1);
    ghost.click();
    EXPECT_NE(store().getInt(存档键::幽灵关闭), 1);

    relaunch(std::make_unique<MemoryStore>());
    store().setInt(存档键::幽灵关闭, 1);
    loadMainScene();
    openSettings();
    EXPECT_FALSE(named<Toggle>("幽灵开关").isOn());
}
