/*
 * Polls the window mode on each update and re-keys the label on a mismatch.
 */
#include "ui/full_screen_label.h"

#include <string>

#include "localisation/text_by_key.h"
#include "platform/input/screen.h"

void 全屏按钮显示::onUpdate() {
    if (!m_文字) return;
    const std::string key = screen().windowFullScreen() ? kLeaveKey : kEnterKey;
    if (m_文字->m_文本Key == key) return;
    // The key goes in first, since 刷新 is passed no argument.
    m_文字->m_文本Key = key;
    m_文字->刷新();
}
