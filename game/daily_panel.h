// game/daily_panel.h
// The menu's daily-tower control: under its name it says how long until the next tower comes and
// the best score of today's, read from the local clock every frame the menu shows it, so a new day
// shows the moment midnight passes.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class Text;
class 语言本地化控制;

class 每日塔楼显示 : public Component {
public:
    Ref<Text> m_倒计时文本;  // "Next in 5 h 12 min"
    Ref<Text> m_最佳文本;    // "Today's best 12"

    void onStart() override;   // a language switch words both lines again at once
    void onUpdate() override;  // both lines from the clock and the stored best
    void 刷新();               // both lines as the clock and the store say now

    // The countdown's words for this many seconds left, in whole minutes rounded up (the last
    // seconds read as 1 min, never 0), with the hours when there is one or more.
    [[nodiscard]] static std::string 倒计时(const 语言本地化控制& l, double 秒);
};
