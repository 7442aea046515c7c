// The panels by keys, in the launched game: the arrows walk the focus over the controls a player
// can click on the screen shown, Enter presses the focused one through its own handler, and in a
// run being played the arrows jump and turn as before, moving no focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/keys.h"
#include "game/scene_names.h"
#include "platform/app/sdl_input.h"
#include "platform/audio/audio_source.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_focus.h"
#include "support/launched_game.h"

namespace {
SDL_Event keyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = e.key.type = type;
    e.key.keysym.sym = key;
    return e;
}

// The window's keys into the game, one frame for the press and one for the release.
struct Keys {
    explicit Keys(LaunchedGame& game) : t(game) {}
    LaunchedGame& t;
    SdlInput sdl;
    void down(SDL_Keycode key) {
        sdl.feed(keyEvent(SDL_KEYDOWN, key), t.world->input(), 1080, 1920);
        t.step();
    }
    void up(SDL_Keycode key) {
        sdl.feed(keyEvent(SDL_KEYUP, key), t.world->input(), 1080, 1920);
        t.step();
    }
    void press(SDL_Keycode key) {
        down(key);
        up(key);
    }
    std::string focused() {
        SceneObject* o = UiFocus::of(*t.world).focused(*t.world);
        return o ? o->name() : "";
    }
    // Presses Down until the named control has the focus; false when a whole round never got there.
    bool focusOn(const std::string& name) {
        for (int i = 0; i < 40; ++i) {
            press(SDLK_DOWN);
            if (focused() == name) return true;
        }
        return false;
    }
};

bool inside(SceneObject* o, const char* panel) {
    for (; o; o = o->parent())
        if (o->name() == panel) return true;
    return false;
}
}  // namespace

// On the menu the first arrow lands on the play control, Down walks every control once in reading
// order (the tabs above play, play above the daily tower, < before >) and wraps, and Up walks the
// same way back.
TEST(FocusNavigation, ArrowsWalkTheMenuInReadingOrderAndWrap) {
    LaunchedGame t;
    t.step(20);
    Keys k(t);
    k.press(SDLK_DOWN);
    ASSERT_EQ(k.focused(), 场景物体::开始游戏按钮);
    std::vector<std::string> down{k.focused()};
    for (k.press(SDLK_DOWN); k.focused() != down.front() && down.size() < 40; k.press(SDLK_DOWN))
        down.push_back(k.focused());
    ASSERT_LT(down.size(), 40u) << "the walk comes round to play again";
    EXPECT_EQ(std::set<std::string>(down.begin(), down.end()).size(), down.size()) << "each control once";
    const auto index = [&](const std::string& name) {
        return std::find(down.begin(), down.end(), name) - down.begin();
    };
    EXPECT_EQ(index(场景物体::每日塔楼按钮), 1) << "the daily tower under play";
    EXPECT_LT(index("上一关按钮"), index("下一关按钮"));
    EXPECT_GT(index(场景物体::开始标签), index("下一关按钮")) << "the tabs come round after the page";
    EXPECT_LT(index(场景物体::开始标签), index(场景物体::设置标签));

    std::vector<std::string> up{k.focused()};
    for (size_t i = 1; i < down.size(); ++i) {
        k.press(SDLK_UP);
        up.push_back(k.focused());
    }
    EXPECT_EQ(std::vector<std::string>(up.begin() + 1, up.end()),
              std::vector<std::string>(down.rbegin(), down.rend() - 1));
}

// Enter on the settings' sound row toggles it as a click does: the same handler, stored, heard.
TEST(FocusNavigation, EnterPressesTheFocusedSoundRow) {
    LaunchedGame t;
    t.reach("settings");
    t.countControls();
    Keys k(t);
    ASSERT_TRUE(k.focusOn("背景音乐开关"));
    k.press(SDLK_RETURN);
    EXPECT_EQ(t.fired["背景音乐开关"], 1);
    EXPECT_EQ(t.world->store().getInt(存档键::静音), 1);
    EXPECT_FALSE(t.g->m_背景音乐->enabled);
    k.press(SDLK_RETURN);
    EXPECT_EQ(t.world->store().getInt(存档键::静音), 0);
    EXPECT_TRUE(t.g->m_背景音乐->enabled);
    EXPECT_TRUE(t.shown("设置面板")) << "Enter pressed the row, not the menu's play control";
}

// Over a run's panels the first arrow lands on the panel's leading control, a whole walk round
// stays on that panel's controls (what lies under it is out of reach), and Enter presses the focus.
TEST(FocusNavigation, ThePanelOnTopHasTheKeys) {
    struct Case {
        const char* state;
        std::function<void(LaunchedGame&)> extra;  // a panel opened over the state
        const char* panel;
        const char* first;  // the control the first arrow lands on, when the panel leads with one
    };
    const std::vector<Case> cases{
        {"paused", nullptr, "暂停界面", nullptr},
        {"failed", nullptr, "失败界面", 场景物体::重新开始按钮},
        {"running", [](LaunchedGame& t) { t.g->过关表现(); }, "过关界面", 场景物体::过关下一关按钮},
    };
    for (const auto& c : cases) {
        LaunchedGame t;
        t.reach(c.state);
        if (c.extra) {
            c.extra(t);
            t.step(20);
        }
        t.countControls();
        Keys k(t);
        k.press(SDLK_DOWN);
        const std::string first = k.focused();
        if (c.first) {
            EXPECT_EQ(first, c.first) << c.state;
        }
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(inside(UiFocus::of(*t.world).focused(*t.world), c.panel))
                << c.panel << ": " << k.focused();
            k.press(SDLK_DOWN);
            if (k.focused() == first) break;
        }
        ASSERT_EQ(k.focused(), first) << c.panel << ": the walk comes round";
        k.press(SDLK_RETURN);
        EXPECT_EQ(t.fired[first], 1) << c.panel << ": Enter pressed " << first;
    }
}

// The achievements over the menu: the walk takes in the list's controls and leaves out the menu's
// under it, as a tap there would reach the list, not the menu.
TEST(FocusNavigation, TheAchievementsListHidesTheMenuUnderItFromTheWalk) {
    LaunchedGame t;
    t.tapControl("成就按钮");
    t.step(20);
    Keys k(t);
    std::set<std::string> walk;
    int inList = 0;
    for (int i = 0; i < 40; ++i) {
        k.press(SDLK_DOWN);
        if (!walk.insert(k.focused()).second) break;
        inList += inside(UiFocus::of(*t.world).focused(*t.world), 界面组::成就面板);
    }
    EXPECT_GT(inList, 0);
    for (const char* under : {场景物体::开始游戏按钮, 场景物体::每日塔楼按钮, "下一关按钮"})
        EXPECT_EQ(walk.count(under), 0u) << under;
}

// In a run the arrows are the run's: Up jumps, Left held turns the tower, and no focus moves,
// though a control (the HUD's pause) is on the screen.
TEST(FocusNavigation, InARunTheArrowsJumpAndTurn) {
    LaunchedGame t;
    t.reach("running");
    Keys k(t);
    const float energy = t.g->m_跳跃能量;
    k.press(SDLK_UP);
    EXPECT_LT(t.g->m_跳跃能量, energy - 0.5f) << "Up jumped";
    const float heading = t.g->m_大圆柱->transform().localEulerAngles().y;
    k.down(SDLK_LEFT);
    t.step(10);
    k.up(SDLK_LEFT);
    EXPECT_NE(t.g->m_大圆柱->transform().localEulerAngles().y, heading) << "Left turned the tower";
    k.press(SDLK_DOWN);
    EXPECT_EQ(UiFocus::of(*t.world).marked(), nullptr) << "no focus in play";
    EXPECT_FALSE(t.g->暂停);
}
