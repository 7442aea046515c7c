// content/level_table.h
// The main scene's own hundred levels, graded for a person: level 1 is a tower of 40 trap-free
// layers, and from level 2 on trap layers join, quickly at first and then more slowly, while the
// towers grow to 62 layers; medium layers join from level 50 and hard ones from level 80. The
// build stacks the groups easy, normal, medium, hard from the top down, so a run climbs through the
// hardest layers first.
#pragma once

#include <vector>

#include "tower/difficulty.h"

class 主逻辑;

namespace level_table {
inline constexpr int kLevels = kLevelCount;

// The record of each level, level 1 first.
[[nodiscard]] std::vector<难度配置> 关卡表();
// Puts the hundred records in front of whatever the controller's table holds; the controller's
// own generated records follow them at start-up and are never played.
void 放入(主逻辑& g);
}  // namespace level_table
