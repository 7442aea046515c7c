// The crumble routine: keeps the bottom of the tower visible and, once the run has passed 14
// layers, breaks the lowest plate at an interval that shrinks as the ball pulls ahead.
#include <fmt/format.h>

#include <algorithm>

#include "game/controller.h"
#include "game/keys.h"
#include "localisation/localisation_control.h"
#include "platform/core/scene_object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "tower/crumble_steps.h"

Routine 主逻辑::定时破碎() {
    if (store().getInt(存档键::新手) == 1) m_提示文本->setActive(true);
    int passes = 0, breaks = 0;
    bool noticePending = true;
    // The chip still holds the last run's pace: hidden until this run's first pass sets its own.
    m_当前破碎速度->text.clear();
    co_await nextFrame();  // the build's clones register and hide meanwhile
    tower_crumble::显示窗口(*this);
    co_await seconds(1.0f);
    tower_crumble::自适应分辨率(*this);
    co_await seconds(15.0f);
    m_提示文本->setActive(false);
    for (;;) {
        if (passes > 0 && passes % tower_crumble::kSnowPasses == 0) tower_crumble::切换下雪(*this);
        ++passes;
        tower_crumble::显示窗口(*this);
        if (m_本次最高得分 > tower_crumble::kSafeLayers) {
            if (noticePending) {
                tower_crumble::首次越过(*this);
                noticePending = false;
            }
            if (m_生成层板列表.size() > size_t(tower_crumble::kKeptElements)) {
                ++breaks;
                ++m_本次破碎数;
                tower_crumble::破碎最低层(*this);
            }
        }
        const float wait = tower_crumble::间隔(m_当前层, m_本次最高得分, breaks);
        m_当前破碎速度->text = tower_crumble::间隔文本(wait, m_当前语言本地化控制->格式("破碎间隔"));
        // A failed run waits for the player's choice: past the pass already under way the tower
        // does not crumble away under the failure panel, so a continue goes on where the run stood.
        // (The browser's clang 14 crashes on the same test as a while condition around a co_await.)
        for (bool held = 暂停 && m_失败时高度.has_value(); held; held = 暂停 && m_失败时高度.has_value())
            co_await nextFrame();
        co_await seconds(wait);
    }
}

namespace tower_crumble {
float 间隔(int 当前层, int 本次最高得分, int 破碎次数) {
    const float distance = std::clamp(float(当前层 - 5 - 破碎次数) * 0.1f, 1.0f, 3.0f);
    return (2.0f - std::clamp(float(本次最高得分) * 0.005f, 0.0f, 0.5f)) * (1.0f / distance);
}

std::string 间隔文本(float seconds, std::string_view 格式) {
    // A plain figure a player reads at a glance: one decimal, never an exponent.
    return 文本填空(格式, fmt::format("{:.1f}", seconds));
}
}  // namespace tower_crumble
