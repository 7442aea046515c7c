/*
 * Each frame the star's colour is worked out afresh; an unset button or note counts as hidden.
 */
#include "rewards/achievement_icon.h"

#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "ui/palette.h"

void 成就图标显示::onUpdate() {
    const bool reached =
        (m_领取按钮 && m_领取按钮->activeSelf()) || (m_已领取提示 && m_已领取提示->activeSelf());
    if (m_图标) m_图标->color = reached ? palette::kGold : palette::kLocked;
}
