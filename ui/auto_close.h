// ui/auto_close.h
// A countdown value a panel carries for a close that nothing performs yet.
#pragma once

#include "platform/core/component.h"

class UIE自动关闭 : public Component {
public:
    float m_倒计时 = 1.0f;  // seconds before the panel would close
};
