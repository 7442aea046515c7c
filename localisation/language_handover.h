// localisation/language_handover.h
// What a language switch carries from the scene it unloads into the one it builds anew: what this
// launch holds and no stored setting keeps. Hearts are not stored (a launch starts from the
// scene's count), but switching the language is no new launch, so the player keeps them; and the
// menu comes back on the settings tab, where the player was. Nor does the rebuilt controller count
// a launch or reset the frame rate and resolution the player chose in this one.
#pragma once

#include "platform/core/world.h"

struct 语言切换交接 {
    int m_红心 = 0;         // hearts of the unloaded scene
    bool m_待接收 = false;  // set by the switch, cleared by the scene that takes them over
    bool m_重建中 = false;  // set by the switch, cleared by the rebuilt controller's first frame
};

// For the controller's first frame: true once after a language switch rebuilt the scene.
[[nodiscard]] inline bool 接过语言切换(World& w) {
    auto* carry = w.service<语言切换交接>();
    if (!carry || !carry->m_重建中) return false;
    carry->m_重建中 = false;
    return true;
}
