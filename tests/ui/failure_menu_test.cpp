// The failure panel's menu control answers the first tap, however soon after the panel appears and
// however the run ended, and the menu it opens stays, even when the dead ball's body, still falling,
// meets another trap on its way down.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ball/ball.h"
#include "game/scene_names.h"
#include "platform/physics/contact.h"
#include "support/launched_game.h"

TEST(FailureMenu, TheFirstTapOnMenuOpensTheMenuForGood) {
    struct Case {
        const char* end;
        std::function<void(LaunchedGame&)> fail;
    };
    const std::vector<Case> cases{
        {"trap", [](LaunchedGame& t) { t.g->失败表现(); }},  // as the ball meets a trap
        {"delayed failure",
         [](LaunchedGame& t) {
             t.g->玩家失败();
             while (!t.shown("失败界面")) t.step();
         }},
    };
    for (const auto& c : cases)
        for (const int wait : {1, 4, 12}) {  // frames between the panel showing and the tap
            LaunchedGame t;
            t.tapControl(场景物体::开始游戏按钮);
            t.step(5);
            c.fail(t);
            t.step(wait);
            t.tapControl(场景物体::返回菜单按钮);
            Contact trap;
            trap.otherTag = 场景标签::层板陷阱;
            t.g->m_当前小球控制->onContact(trap);  // the body falls on after the run ended
            t.step(200);                           // whatever the failure still had running is over
            EXPECT_TRUE(t.shown(界面组::控制面板))
                << c.end << ", tapped " << wait << " frames after the panel";
            EXPECT_FALSE(t.shown("失败界面")) << c.end << ", tapped " << wait << " frames after the panel";
        }
}
