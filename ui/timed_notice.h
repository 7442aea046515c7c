// ui/timed_notice.h
// A timed notice: shown on request, hidden again by a countdown of 5 seconds. Once the countdown
// has run out the hide request is repeated every frame with a positive frame time, so the notice
// also stays down when something else shows it. Put it on an object that stays active: the notice
// panel itself is hidden most of the time.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class UIElement;

class UIE自动隐藏 : public Component {
public:
    static constexpr float k显示秒数 = 5.0f;  // seconds a notice stays up

    Ref<UIElement> m_关联UIE;       // the notice panel (scene-set)
    float m_自动隐藏倒计时 = 0.0f;  // seconds left before the notice is hidden

    // Shows the notice for 5 seconds; the duration argument is not used.
    void 显示(float 时长);
    void onUpdate() override;

private:
    bool linked();                  // false, said once, when the scene left the panel unset
    bool m_已报告缺少面板 = false;  // the missing-panel line has been written
};
