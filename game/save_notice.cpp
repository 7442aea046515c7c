#include "game/save_notice.h"

#include "game/controller.h"
#include "localisation/language_choice.h"
#include "localisation/localisation_control.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "ui/timed_notice.h"

const char* 存档提示::文本(const std::string& 语言) {
    return 语言 == 语言选择::k英文 ? "This game's progress cannot be saved" : "本次游戏进度无法保存";
}

// Shown once play is on: the menu's gift row covers the notice's place, and a player who plays is
// the one who must know. The notice's own text is filled in when it first shows; it is taken as
// the text to give back, and the notice keeps saying what it was raised for.
void 存档提示::onUpdate() {
    主逻辑* g = 主逻辑::m_唯一实例.get();
    if (!m_提示框 || !m_提示文本 || !g || !g->m_当前语言本地化控制) return;
    const char* 提示 = 文本(g->m_当前语言本地化控制->m_当前语言);
    if (m_显示中 && !m_提示框->m_关联UIE->isShown()) {
        m_提示文本->text = m_原文;
        m_显示中 = false;
    } else if (m_显示中 && m_提示文本->text != 提示) {
        m_原文 = m_提示文本->text;
        m_提示文本->text = 提示;
    }
    if (store().savesProgress()) {
        m_已提示 = false;
        return;
    }
    if (m_已提示 || g->暂停) return;
    m_原文 = m_提示文本->text;
    m_提示文本->text = 提示;
    m_提示框->显示(UIE自动隐藏::k显示秒数);
    m_已提示 = m_显示中 = true;
}
