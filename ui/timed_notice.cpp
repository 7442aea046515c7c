#include "ui/timed_notice.h"

#include "platform/core/time.h"
#include "platform/ui/ui_element.h"

void UIE自动隐藏::显示(float) {
    m_自动隐藏倒计时 = k显示秒数;
    m_关联UIE->show(false);
}

void UIE自动隐藏::onUpdate() {
    m_自动隐藏倒计时 -= time().deltaTime();
    if (m_自动隐藏倒计时 < 0) {
        m_自动隐藏倒计时 = 0;
        m_关联UIE->hide(false);
    }
}
