// tower/difficulty.h
// The difficulty record of one level: how many layers of each plate difficulty its tower has, and
// the difficulty a plate template declares.
#pragma once

#include <cstdint>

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
