// Winning a level: once the ball has climbed every layer of its tower the run stops, the win panel
// shows the score, and the next level opens in the level choice. A win is the only thing that
// raises the highest cleared level, and it never lowers it.
#include <algorithm>
#include <string>

#include "analytics/event_recorder.h"
#include "ball/ghost.h"
#include "game/controller.h"
#include "game/keys.h"
#include "game/run_screens.h"
#include "game/scene_names.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/services/run_observer.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "tower/difficulty.h"
#include "ui/tab_manager.h"

namespace {

// The level just won opens the one after it; a higher level cleared before stays open. The tower of
// the day opens nothing: its level is not the player's choice.
void 记录通关(主逻辑& g) {
    SettingsStore& s = g.store();
    if (g.m_每日塔楼) {
        s.setInt(存档键::最高得分, g.m_最高得分);
        return;
    }
    const int opened = std::max(s.getInt(存档键::最高通关关卡), g.m_当前关卡 + 1);
    s.setInt(存档键::最高通关关卡, opened);
    s.setInt(存档键::最高得分, g.m_最高得分);
    if (g.m_局面显示) g.m_局面显示->刷新关卡锁();  // the menu's ">" reaches it from now on
}

void 记录事件(主逻辑& g) {
    if (!g.m_当前事件记录管理器) return;
    g.m_当前事件记录管理器->记录通用事件(事件类型::成功过关,
                                         {双字符串("关卡", std::to_string(g.本局关卡() + 1)),
                                          双字符串("本次得分", std::to_string(g.m_本次最高得分))});
}

void 显示过关界面(主逻辑& g) {
    if (!g.m_过关界面) {
        g.log().error("过关: no win panel in the scene; the level is won all the same");
        return;
    }
    g.m_过关界面->show(true);
    // The tower of the day has no next level: the panel offers a replay and the menu.
    if (SceneObject* next = g.m_过关界面->object().findChild(场景物体::过关下一关按钮))
        next->setActive(!g.m_每日塔楼);
    if (g.m_过关界面标题) g.m_过关界面标题->text = g.动态文本("成功过关");
    if (g.m_过关界面得分) g.m_过关界面得分->text = g.动态文本("本次得分") + std::to_string(g.m_本次最高得分);
}

void 关闭过关界面(主逻辑& g) {
    if (g.m_过关界面 && g.m_过关界面->isShown()) g.m_过关界面->hide(true);
}
}  // namespace

// The score counts the layers climbed; it reaches the tower's height once the ball has passed the
// gap of the top layer, under the closed start plate.
void 主逻辑::检查过关() {
    if (暂停 || m_本次已过关 || !m_当前难度配置) return;
    if (m_当前得分 >= m_当前难度配置->总数()) 过关表现();
}

void 主逻辑::过关表现() {
    主逻辑& g = *m_唯一实例;
    g.m_本次已过关 = true;
    g.暂停游戏();  // the ball leaves the scene, so nothing it touches now can end the run
    g.切换界面组隐藏(界面组::控制面板);
    if (g.m_提示文本) g.m_提示文本->setActive(false);  // the beginner hint would sit over the panel
    记录通关(g);
    if (g.m_幽灵小球) g.m_幽灵小球->收局();
    显示过关界面(g);
    记录事件(g);
    g.log().info("成功过关 " + std::to_string(g.本局关卡() + 1));
    if (auto* o = g.world().service<RunObserver>()) o->runEnded(RunOutcome::Won, g.m_本次最高得分);
}

void 主逻辑::过关下一关() {
    主逻辑& g = *m_唯一实例;
    关闭过关界面(g);
    g.下一关();
    g.重新游戏();
}

void 主逻辑::过关重玩() {
    主逻辑& g = *m_唯一实例;
    关闭过关界面(g);
    g.重新游戏();
}

// The start menu: paused behind the overlay with its play control, the control panel's tabs up,
// the way every other panel goes back to it. Showing the whole group at once would raise every
// page over the others, and the tabs would then hide them all.
void 主逻辑::过关回菜单() {
    主逻辑& g = *m_唯一实例;
    关闭过关界面(g);
    if (g.m_局面显示) {
        g.m_局面显示->回到菜单();
        return;
    }
    g.log().error("过关: the scene has no 局面显示; the menu comes back without its lock");
    if (g.m_控制面板切换管理) g.m_控制面板切换管理->显隐(true);
}
