#include "rewards/daily_reward.h"

#include <fmt/format.h>

#include <cmath>

#include "game/controller.h"
#include "game/keys.h"
#include "localisation/localisation_control.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/services/local_clock.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {
constexpr const char* k就绪 = "打开宝箱领取礼物";
constexpr const char* k已领 = "已经领取";
}  // namespace

void 周期奖励::onStart() {
    上次周期领奖时间 = store().getString(存档键::上次周期领奖时间);
    if (上次周期领奖时间.empty()) 记下领奖时间();
}

void 周期奖励::onUpdate() {
    const double elapsed = 已过秒数();
    主逻辑& g = *主逻辑::m_唯一实例;
    if (elapsed >= m_领奖周期) {
        m_关联按钮->interactable = true;
        m_提示文本框->text = g.动态文本(k就绪);
    } else {
        m_关联按钮->interactable = false;
        m_提示文本框->text = 倒计时文本(g, m_领奖周期 - elapsed);
    }
}

// The seconds to the next gift with their unit; "received" before them only once a gift was really
// taken in this launch: a fresh install, or a launch after a claim, is simply waiting.
std::string 周期奖励::倒计时文本(const 主逻辑& g, double 剩余秒数) const {
    const std::string seconds = fmt::format("{:.0f}", std::round(剩余秒数));
    const auto* 语言 = g.m_当前语言本地化控制.get();
    const std::string countdown = 语言 ? 语言->填写("倒计时", seconds) : seconds;
    return m_本次已领取 ? g.动态文本(k已领) + " " + countdown : countdown;
}

// The enabled button is the only gate: a claim is not checked against the clock again.
void 周期奖励::领取每天奖励() {
    m_本次已领取 = true;
    m_提示文本框->text = 主逻辑::m_唯一实例->动态文本(k已领);
    m_关联按钮->interactable = false;
    // The coins and the claim time land together: a crash cannot pay the gift twice or lose it.
    SettingsBatchScope 一次领取(store());
    主逻辑::m_唯一实例->领取奖励(m_奖励金额);
    记下领奖时间();
}

// A stored time that no longer parses (say, written by another build's format) must not lock the
// gift for good: it counts as due, and the next claim writes a readable time. A time still to come
// (the clock was set back after a claim, or the file was edited) counts as a claim made now, so
// the wait is never longer than one period.
double 周期奖励::已过秒数() {
    const LocalDateTime now = localClockOf(world()).now();
    if (const auto last = parseLocalDateTime(上次周期领奖时间)) {
        const double elapsed = secondsBetween(*last, now);
        if (elapsed >= 0) return elapsed;
        log().info("daily gift: stored claim time \"" + 上次周期领奖时间 +
                   "\" is still to come; it counts as a claim made now");
        记下领奖时间();
        return 0;
    }
    if (!m_无法识别已提示)
        log().info("daily gift: stored claim time \"" + 上次周期领奖时间 +
                   "\" does not parse; the gift is due");
    m_无法识别已提示 = true;
    return m_领奖周期;
}

void 周期奖励::记下领奖时间() {
    store().setString(存档键::上次周期领奖时间, formatLocalDateTime(localClockOf(world()).now()));
    上次周期领奖时间 = store().getString(存档键::上次周期领奖时间);
}
