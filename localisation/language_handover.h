// localisation/language_handover.h
// What a language switch carries from the scene it unloads into the one it builds anew: what this
// launch holds and no stored setting keeps. Hearts are not stored (a launch starts from the
// scene's count), but switching the language is no new launch, so the player keeps them; and the
// menu comes back on the settings tab, where the player was.
#pragma once

struct 语言切换交接 {
    int m_红心 = 0;         // hearts of the unloaded scene
    bool m_待接收 = false;  // set by the switch, cleared by the scene that takes them over
};
