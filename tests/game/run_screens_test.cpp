// The screens around a run as a player meets them from launch: the back key closes the panel on
// top before it pauses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/keys.h"
#include "game/run_screens.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/launched_game.h"
#include "ui/tab_manager.h"

namespace {
void pressBack(LaunchedGame& t) {
    t.world->input().pressBack();
    t.step(20);  // the key's frame, then every animation it started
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
        {"menu", [](LaunchedGame& t) { t.tapControl("成就按钮"); }, "成就面板", "开始面板"},
        {"settings", nullptr, "设置面板", "开始面板"},
        {"shop", nullptr, "商店面板", "开始面板"},
        {"running", nullptr, nullptr, "暂停界面"},
        {"paused", nullptr, "暂停界面", nullptr},
    };
    for (const auto& c : cases) {
        LaunchedGame t;
        t.reach(c.state);
        if (c.extra) {
            c.extra(t);
            t.step(20);
        }
        const int hearts = t.g->m_红心;
        pressBack(t);
        if (c.gone) {
            EXPECT_FALSE(t.shown(c.gone)) << c.state << ": " << c.gone << " stays up";
        }
        if (c.stays) {
            EXPECT_TRUE(t.shown(c.stays)) << c.state << ": " << c.stays << " is not shown";
        }
        EXPECT_EQ(t.g->m_红心, hearts) << c.state << ": an advertisement closed early pays nothing";
        EXPECT_EQ(t.g->暂停, std::string(c.state) != "paused") << c.state;
    }
}
