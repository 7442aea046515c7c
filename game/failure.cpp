// How a run ends and how the next one begins: the failure presentation, the delayed failure, the
// failure panel's preparation, the restart and the heart top-up of a watched advertisement.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ball/ball.h"
#include "ball/ghost.h"
#include "ball/spin.h"
#include "game/controller.h"
#include "game/keys.h"
#include "game/scene_names.h"
#include "localisation/localisation_control.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/services/run_observer.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"

namespace {
constexpr float kFailureDelay = 2.0f;  // seconds between 玩家失败 and the presentation
}  // namespace

void 主逻辑::失败表现() {
    主逻辑& g = *m_唯一实例;
    g.m_广告界面->setActive(true);
    g.暂停 = true;
    g.m_失败时高度 = g.m_当前小球控制->transform().position().y;  // where a continue goes on
    g.m_当前小球模型->setActive(false);
    g.切换界面组隐藏(界面组::控制面板);
    g.m_失败界面->show(true);
    g.m_游戏失败界面标题->text = g.动态文本("游戏失败");
    g.m_游戏失败界面图标->sprite = g.m_游戏失败界面图标失败;
    g.store().setInt(存档键::最高得分, g.m_最高得分);
    g.log().info("游戏失败");
    if (g.m_幽灵小球) g.m_幽灵小球->收局();
    if (auto* o = g.world().service<RunObserver>()) o->runEnded(RunOutcome::Failed, g.m_本次最高得分);
}

// Each call starts a routine of its own; neither a restart nor a pause stops it.
void 主逻辑::玩家失败() {
    startRoutine(失败动画());
}

Routine 主逻辑::失败动画() {
    co_await seconds(kFailureDelay);
    失败表现();
}

void 主逻辑::失败界面打开处理() {
    m_免费游戏按钮->setActive(false);
    m_继续游戏按钮->setActive(true);
    const float s = float(m_本次最高得分);
    const float p = std::clamp(std::pow(s * 3.2f, 0.72f) - 3.0f, 0.0f, 99.9f);
    m_失败提示文本->text = m_当前语言本地化控制->填写("失败提示", fmt::format("{:.2f}", p));
}

// The build and the ball's model are this controller's; the play state it switches is the single
// instance's, like every other operation that starts or stops play.
void 主逻辑::重新游戏() {
    world().time().setTimeScale(1);  // a new run never starts frozen
    m_本次开始时间 = time().time();
    m_开局最高得分 = m_唯一实例->m_最高得分;
    m_安全时刻截止 = -1;
    m_失败时高度.reset();
    m_本次已续局 = false;
    if (m_柱子自旋转) m_柱子自旋转->m_停转截止 = -1;
    停止拖动();
    开始关卡();
    主逻辑& g = *m_唯一实例;
    if (g.m_幽灵小球) g.m_幽灵小球->开局();
    // The ball's start reads a layer or two on a low tower; a first run beats no record by standing there.
    if (m_当前难度配置 && m_当前小球控制)
        m_开局最高得分 = std::max(m_开局最高得分, 高度得分(m_当前小球控制->transform().position().y));
    g.m_当前小球控制->object().setActive(true);
    m_当前小球模型->setActive(true);
    g.暂停 = false;
    g.切换界面组隐藏(界面组::控制面板);
    g.m_广告界面->setActive(false);
    if (auto* o = world().service<RunObserver>()) o->runStarted(本局关卡() + 1, m_每日塔楼.has_value());
}

// A level starts still: no drag carried over from the last run and no coasting left from it, and
// the last drag angle is the fresh tower's own, so the first tap measures no turn.
void 主逻辑::停止拖动() {
    上次鼠标是否按下 = false;
    移动比例 = 0;
    m_历史角速度.clear();
    m_旋转惯性角速度 = 0;
    m_上次旋转角度 = 0;
}

// The hearts are the single instance's, whichever controller the advertisement service calls.
void 主逻辑::广告看完处理() {
    主逻辑& g = *m_唯一实例;
    g.m_红心 += 5;
    g.m_红心文本->text = std::to_string(g.m_红心);
}
