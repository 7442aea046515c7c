/*
 * Drives a panel from one countdown that show requests restart and frame updates drain.
 */
#include "ui/timed_notice.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/ui/ui_element.h"

void UIE自动隐藏::显示(float) {
    m_自动隐藏倒计时 = k显示秒数;
    if (linked()) m_关联UIE->show(false);
}

bool UIE自动隐藏::linked() {
    if (m_关联UIE) return true;
    if (!m_已报告缺少面板) log().error("notice: " + object().name() + " has no panel to show or hide");
    m_已报告缺少面板 = true;
    return false;
}

void UIE自动隐藏::onUpdate() {
    m_自动隐藏倒计时 -= time().deltaTime();
    if (m_自动隐藏倒计时 < 0) {
        // Held at zero, so a 0.016 s frame gives -0.016 and hides again; a zero-length frame does
        // not.
        m_自动隐藏倒计时 = 0;
        if (linked()) m_关联UIE->hide(false);
    }
}
