// rewards/advert_screen.h
// The rewarded-advertisement stand-in's screen: it opens the advertisement service, counts its
// seconds down and closes itself when the advertisement is over (it has paid the hearts by then).
// Closed early it pays nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class Text;
class UIElement;

class 广告播放控制 : public Component {
public:
    Ref<UIElement> m_广告界面;  // the full-screen panel the advertisement plays on
    Ref<Text> m_倒计时;         // whole seconds left

    void onUpdate() override;           // advances the service; the countdown, or the screen closes
    void 打开();                        // starts an advertisement that pays 广告看完处理 when watched
    void 关闭();                        // the player closes it: nothing is paid
    [[nodiscard]] bool 打开中() const;  // the screen is up
};
