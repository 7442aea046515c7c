// The screens around a run as a player meets them from launch: the back key closes the panel on
// top before it pauses, the menu after a run shows the menu's figures, the beginner hint goes once
// the run has climbed, and a shut level says what opens it until a win opens it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/keys.h"
#include "game/run_screens.h"
#include "game/scene_names.h"
#include "platform/app/sdl_input.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/launched_game.h"
#include "support/world_fixture.h"
#include "ui/tab_manager.h"

namespace {
// A key pressed and let go, through the window's translation of SDL's key events.
void pressKey(LaunchedGame& t, SDL_Keycode key) {
    SdlInput sdl;
    SDL_Event e{};
    e.type = e.key.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    sdl.feed(e, t.world->input(), 1080, 1920);
    e.type = e.key.type = SDL_KEYUP;
    sdl.feed(e, t.world->input(), 1080, 1920);
    t.step(20);  // the key's frame, then every animation it started
}

bool active(LaunchedGame& t, const char* name) {
    SceneObject* o = t.world->find(name);
    return o && o->activeInHierarchy();
}
}  // namespace

TEST(RunScreens, TheBackKeyClosesThePanelOnTopBeforeItPauses) {
    struct Case {
        const char* state;
        std::function<void(LaunchedGame&)> extra;  // a panel opened over the state
        const char* gone;                          // the panel the key closes
        const char* stays;                         // what is left under it
    };
    const std::vector<Case> cases{
        {"advertisement", nullptr, "广告播放界面", "失败界面"},
        {"menu", [](LaunchedGame& t) { t.tapControl("成就按钮"); }, 界面组::成就面板, "开始面板"},
        {"settings", nullptr, "设置面板", "开始面板"},
        {"shop", nullptr, "商店面板", "开始面板"},
        {"running", nullptr, nullptr, "暂停界面"},
        {"paused", nullptr, "暂停界面", nullptr},
    };
    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE})
        for (const auto& c : cases) {
            LaunchedGame t;
            t.reach(c.state);
            if (c.extra) {
                c.extra(t);
                t.step(20);
            }
            const int hearts = t.g->m_红心;
            pressKey(t, key);
            const std::string where = std::string(SDL_GetKeyName(key)) + " in " + c.state;
            if (c.gone) {
                EXPECT_FALSE(t.shown(c.gone)) << where << ": " << c.gone << " stays up";
            }
            if (c.stays) {
                EXPECT_TRUE(t.shown(c.stays)) << where << ": " << c.stays << " is not shown";
            }
            EXPECT_EQ(t.g->m_红心, hearts) << where << ": an advertisement closed early pays nothing";
            EXPECT_EQ(t.g->暂停, std::string(c.state) != "paused") << where;
        }
}

namespace {
// Everything shown: the tower's plates, the ball, the HUD.
int shownObjects(LaunchedGame& t) {
    int n = 0;
    t.world->forEachObject([&](SceneObject& o) { n += o.activeInHierarchy(); });
    return n;
}
}  // namespace

// A run Enter starts is the run the play control starts, down to the plates shown.
TEST(RunScreens, EnterStartsTheRunThePlayControlStarts) {
    // One game at a time: the controller is the launch's single instance.
    int tappedShown = 0;
    size_t tappedPlates = 0;
    {
        LaunchedGame tapped;
        tapped.step(20);  // the menu is up
        tapped.tapControl("开始游戏按钮");
        tapped.step(60);
        tappedShown = shownObjects(tapped);
        tappedPlates = tapped.g->m_生成层板列表.size();
    }
    LaunchedGame entered;
    entered.step(20);
    pressKey(entered, SDLK_RETURN);
    entered.step(60 + 3 - 20);  // as many frames after the key as after the tap
    ASSERT_FALSE(entered.g->暂停);
    ASSERT_GT(tappedPlates, 0u);
    EXPECT_EQ(entered.g->m_生成层板列表.size(), tappedPlates);
    EXPECT_EQ(shownObjects(entered), tappedShown) << "the tower shows as it does after a tap";
}

// Enter presses the leading control of the screen shown (play, restart, the next level), and
// nothing while a panel that has no such control is over it; a gamepad's Start pauses a run,
// resumes it, and does what Enter does elsewhere.
TEST(RunScreens, EnterPressesTheShownScreensLeadingControlAndStartPausesAndResumes) {
    struct Case {
        const char* state;
        std::function<void(LaunchedGame&)> extra;
        bool plays;  // a run is on afterwards, every panel gone
    };
    const std::vector<Case> cases{
        {"menu", nullptr, true},
        {"menu", [](LaunchedGame& t) { t.tapControl("成就按钮"); }, false},
        {"settings", nullptr, false},
        {"shop", nullptr, false},
        {"failed", nullptr, true},
        {"advertisement", nullptr, false},
        {"running", [](LaunchedGame& t) { t.g->过关表现(); }, true},
    };
    for (const auto& c : cases) {
        LaunchedGame t;
        t.reach(c.state);
        if (c.extra) {
            c.extra(t);
            t.step(20);
        }
        const int level = t.g->m_当前关卡;
        const bool won = t.shown("过关界面");
        pressKey(t, SDLK_RETURN);
        const std::string where = std::string(c.state) + (c.extra ? " with a panel over it" : "");
        EXPECT_EQ(!t.g->暂停, c.plays) << where;
        if (!c.plays) continue;
        for (const char* panel : {"控制面板", "失败界面", "过关界面"})
            EXPECT_FALSE(t.shown(panel)) << where << ": " << panel;
        if (won) {
            EXPECT_EQ(t.g->m_当前关卡, level + 1) << "after a win Enter plays the next level";
        }
    }

    LaunchedGame t;
    const auto start = [&] {
        t.world->input().pressButton(InputButton::Pause);
        t.world->input().releaseButton(InputButton::Pause);
        t.step(20);
    };
    start();
    ASSERT_FALSE(t.g->暂停) << "Start on the menu plays";
    start();
    EXPECT_TRUE(t.shown("暂停界面"));
    EXPECT_TRUE(t.g->暂停);
    start();
    EXPECT_FALSE(t.shown("暂停界面"));
    EXPECT_FALSE(t.g->暂停);
}

TEST(RunScreens, TheMenuAfterARunShowsTheMenusFigures) {
    LaunchedGame t;
    t.startAndFail();
    t.step(int(17.0f / 0.02f));  // the crumble pace has been written meanwhile
    t.tapControl(场景物体::返回菜单按钮);
    t.step(20);
    ASSERT_TRUE(t.shown(界面组::控制面板));
    EXPECT_FALSE(active(t, "当前得分文本2")) << "the run's score stays on the menu";
    EXPECT_FALSE(active(t, "破碎速度")) << "the crumble pace stays on the menu";

    ASSERT_TRUE(t.g->换上小球(1, 1.0f, 0.7f));  // a skin whose cap is 7
    t.step();
    EXPECT_EQ(t.g->m_当前得分文本->text, "7") << "the dial shows the cap of the skin the ball wears";
    EXPECT_FLOAT_EQ(t.g->m_能量环->fillAmount, 0.7f);

    t.tapControl(场景物体::开始游戏按钮);
    t.step(5);
    EXPECT_TRUE(active(t, "当前得分文本2")) << "a run shows its score again";
}

TEST(RunScreens, TheBeginnerHintGoesOnceTheRunHasClimbedThreeLayers) {
    for (const int climbed : {0, 2, 3, 5}) {
        LaunchedGame t;
        ASSERT_EQ(t.world->store().getInt(存档键::新手), 1);
        t.tapControl(场景物体::开始游戏按钮);
        t.step(5);
        ASSERT_TRUE(t.g->m_提示文本->activeSelf()) << "a beginner's run starts with the hint";
        t.g->m_本次最高得分 = climbed;
        t.step();
        EXPECT_EQ(t.g->m_提示文本->activeSelf(), climbed < 局面显示::kHintLayers) << climbed << " layers";
    }
}

// The ball's start reads a layer on a low tower: a first run's record badge waits for a climb.
TEST(RunScreens, AFirstRunCelebratesARecordOnlyOnceTheBallClimbsFromItsStart) {
    LaunchedGame t;
    ASSERT_EQ(t.g->m_最高得分, 0) << "a first launch has no record";
    t.tapControl(场景物体::开始游戏按钮);
    t.step(60);  // the ball has dropped on to its first plate
    const int start = t.g->m_本次最高得分;
    EXPECT_FALSE(active(t, "新纪录徽章")) << "standing at the start, score " << start;
    t.g->m_本次最高得分 = start + 1;
    t.step();
    EXPECT_TRUE(active(t, "新纪录徽章")) << "one layer climbed";
}

TEST(RunScreens, AShutLevelSaysWhatOpensItAndAWinOpensItInTheSameLaunch) {
    LaunchedGame t;
    t.step(20);
    ASSERT_TRUE(active(t, "关卡锁")) << "level 2 is shut on a first launch";
    ASSERT_TRUE(active(t, "关卡锁提示"));
    const std::string line = t.named<Text>("关卡锁提示").text;
    EXPECT_NE(line.find('1'), std::string::npos) << "\"" << line << "\" names the level to win";
    t.tapControl("下一关按钮");
    EXPECT_EQ(t.g->m_关卡文本选关->text, "1") << "\">\" stays on a shut level";

    t.tapControl(场景物体::开始游戏按钮);
    t.step(5);
    t.g->过关表现();
    t.step(20);
    EXPECT_EQ(t.world->store().getInt(存档键::最高通关关卡), 1) << "the stored progress opens level 2";
    t.tapControl(场景物体::过关菜单按钮);
    t.step(20);
    ASSERT_TRUE(t.shown("开始面板")) << "the menu comes back on its first page";
    EXPECT_FALSE(active(t, "关卡锁"));
    EXPECT_FALSE(active(t, "关卡锁提示"));
    t.tapControl("下一关按钮");
    EXPECT_EQ(t.g->m_关卡文本选关->text, "2") << "\">\" reaches the level the win opened";
    EXPECT_TRUE(active(t, "关卡锁")) << "level 3 is shut until level 2 is won";
}

TEST(RunScreens, TheWinPanelsNextLevelPlaysTheLevelTheWinOpened) {
    LaunchedGame t;
    t.tapControl(场景物体::开始游戏按钮);
    t.step(5);
    t.g->过关表现();
    t.step(20);
    t.tapControl("过关下一关按钮");
    t.step(5);
    EXPECT_EQ(t.g->m_当前关卡, 1);
    EXPECT_FALSE(t.g->暂停) << "level 2 is being played";
}

// The steps behind the panels' controls, called where no game controller is loaded, say so and do
// nothing instead of failing.
class RunScreensAlone : public WorldFixture {};

TEST_F(RunScreensAlone, StepsWithoutAControllerLogALineAndDoNothing) {
    auto& screens = world->createObject("局面逻辑").addComponent<局面显示>();
    screens.暂停本局();
    screens.继续本局();
    screens.回到菜单();
    screens.显示本局成绩();
    EXPECT_FALSE(screens.返回键());
    EXPECT_EQ(world->log().count("panels: 局面逻辑 has no game controller; the step does nothing"), 5);
}
