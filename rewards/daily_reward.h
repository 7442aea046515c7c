// rewards/daily_reward.h
// The timed gift (a chest): pays m_奖励金额 coins once every m_领奖周期 seconds of wall-clock time.
// Every frame the claim button is enabled or disabled and the hint shows "ready" or the countdown
// with its unit ("94 s"), measured from the last claim kept in stored settings, so the wait goes on
// across restarts; after a claim in this launch the countdown follows "received". A first launch
// starts the first period.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class SceneObject;
class Button;
class Text;
class 主逻辑;

class 周期奖励 : public Component {
public:
    double m_领奖周期 = 100.0;        // seconds between two claims
    Ref<SceneObject> m_关联界面对象;  // the gift's panel (kept for the scene; no rule reads it)
    Ref<Button> m_关联按钮;           // claim button; interactable only while the gift is ready
    int m_奖品编号 = 0;               // prize number (kept for the scene; no rule reads it)
    int m_奖励金额 = 1;               // coins paid per claim
    std::string 上次周期领奖时间;     // copy of the stored local time of the last claim
    Ref<Text> m_提示文本框;           // hint: ready, or "received" and the seconds left
    bool m_无法识别已提示 = false;    // the unreadable stored time has been logged
    bool m_本次已领取 = false;        // a gift was claimed in this launch: the countdown says so

    void onStart() override;   // first launch: the period starts now
    void onUpdate() override;  // button and hint from the time since the last claim
    void 领取每天奖励();       // called by the claim button

    // Seconds since the last claim; an unreadable stored time counts as a whole period, one still
    // to come as a claim made now.
    [[nodiscard]] double 已过秒数();

private:
    void 记下领奖时间();  // stores now and reads it back
    [[nodiscard]] std::string 倒计时文本(const 主逻辑& g, double 剩余秒数) const;
};
