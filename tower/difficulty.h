// tower/difficulty.h
// The difficulty record of one level: how many layers of each plate difficulty its tower has, and
// the difficulty a plate template declares.
#pragma once

#include <cstdint>

// The game's levels: one difficulty record each, shown to the player as 1 to kLevelCount.
inline constexpr int kLevelCount = 100;
// The level choice counts from 0 and goes one step past the last record: that level, shown as
// kLevelCount + 1, plays the last record again.
inline constexpr int kHighestLevel = kLevelCount;    // the highest level choice, 0-based
inline constexpr int kLastRecord = kLevelCount - 1;  // index of the last record a level plays

enum class 层难度 : int32_t {
    无 = 0,    // in no template list
    简单 = 1,  // easy
    普通 = 2,  // normal
    中等 = 3,  // medium
    较难 = 4,  // hard
};

struct 难度配置 {
    int32_t m_简单数量 = 0;  // layers of the first group: the lowest 99 from easy templates, the rest normal
    int32_t m_普通数量 = 0;  // layers from normal templates
    int32_t m_中等数量 = 0;  // layers from medium templates
    int32_t m_较难数量 = 0;  // layers from hard templates

    [[nodiscard]] int32_t 总数() const { return m_简单数量 + m_普通数量 + m_中等数量 + m_较难数量; }
};
