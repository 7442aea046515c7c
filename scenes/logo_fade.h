// scenes/logo_fade.h
// The start-up logo: stays a moment over the menu, fades out, then hides its object for good.
#pragma once

#include "platform/core/component.h"

class Text;

class 标志淡出 : public Component {
public:
    Ref<Text> m_标志文本;     // the logo's text, faded through its alpha
    float m_停留时间 = 1.2f;  // seconds fully shown
    float m_淡出时间 = 0.6f;  // seconds from full to gone
    float m_已过时间 = 0;     // seconds since it was first shown
    float m_原始透明度 = 1;   // alpha the text had when the logo started

    void onStart() override;
    void onUpdate() override;
};
