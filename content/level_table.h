// content/level_table.h
// The main scene's own hundred levels, graded: level 1 is a short tower of 30 easy and 10 normal
// layers, levels 2 to 10 add normal layers, and from level 11 on every tower has 100 layers with
// fewer easy ones, more medium ones and, from level 41, more hard ones. The build stacks the groups
// easy, normal, medium, hard from the top down, so a run climbs through the hardest layers first.
#pragma once

#include <vector>

#include "tower/difficulty.h"

class 主逻辑;

namespace level_table {
inline constexpr int kLevels = 100;

// The record of each level, level 1 first.
[[nodiscard]] std::vector<难度配置> 关卡表();
// Puts the hundred records in front of whatever the controller's table holds; the controller's
// own generated records follow them at start-up and are never played.
void 放入(主逻辑& g);
}  // namespace level_table
