/*
 * Both lines are rebuilt in one refresh, which start, each update and a language switch all run.
 */
#include "game/daily_panel.h"

#include <cmath>

#include "game/controller.h"
#include "game/daily_tower.h"
#include "localisation/localisation_control.h"
#include "platform/core/world.h"
#include "platform/services/local_clock.h"
#include "platform/ui/text.h"

std::string 每日塔楼显示::倒计时(const 语言本地化控制& l, double 秒) {
    // The tiny subtraction keeps rounding noise from adding a minute: 3600 s gives 60, 3601 s
    // gives 61, worded as 1 hour and 1 minute.
    const int minutes = std::max(1, int(std::ceil(秒 / 60.0 - 1e-9)));
    const std::string m = l.填写("分钟", std::to_string(minutes % 60));
    const std::string left = minutes >= 60 ? l.填写("小时", std::to_string(minutes / 60)) + " " + m : m;
    return l.填写("每日倒计时", left);
}

void 每日塔楼显示::onStart() {
    主逻辑* g = 主逻辑::m_唯一实例.get();
    if (auto* l = g ? g->m_当前语言本地化控制.get() : nullptr) {
        const Ref<每日塔楼显示> self(this);
        l->m_语言已切换.addListener(object(), [self] {
            if (self) self->刷新();
        });
    }
    刷新();
}

void 每日塔楼显示::onUpdate() {
    刷新();
}

void 每日塔楼显示::刷新() {
    const 主逻辑* g = 主逻辑::m_唯一实例.get();
    const 语言本地化控制* l = g ? g->m_当前语言本地化控制.get() : nullptr;
    if (!l) return;
    // One clock reading serves both lines, so the countdown and the best's date can't fall on
    // different sides of midnight.
    const LocalDateTime now = localClockOf(world()).now();
    if (m_倒计时文本) m_倒计时文本->text = 倒计时(*l, 每日塔楼::距下一座秒数(now));
    if (m_最佳文本)
        m_最佳文本->text =
            l->填写("今日最佳", std::to_string(每日塔楼::已存最佳(store(), 每日塔楼::日期数(now))));
}
