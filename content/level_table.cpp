#include "content/level_table.h"

#include <memory>

#include "game/controller.h"

namespace level_table {
namespace {
constexpr int kFirstEasy = 30;        // easy layers of levels 1 to 10
constexpr int kFirstNormal = 10;      // normal layers of level 1, five more per level up to 10
constexpr int kLayers = 100;          // layers of every tower from level 11 on
constexpr int kEasyAt11 = 45;         // level 11 keeps the 55 trap layers of level 10 and grows to 100
constexpr int kEasyAt100 = 2;         // ... and level 100 hardly any
constexpr int kMediumAt100 = 38;      // medium layers of level 100
constexpr int kHardFrom = 29;         // from level 41 on (11 + this + 1) hard layers join
constexpr int kHardAt100 = 14;        // hard layers of level 100
constexpr int kSteps = kLevels - 11;  // steps from level 11 to level 100

// n × part / whole, rounded to the nearest whole layer.
[[nodiscard]] constexpr int share(int n, int part, int whole) {
    return (n * part + whole / 2) / whole;
}
// The same, rounded up, so that the first step past the start already adds a layer.
[[nodiscard]] constexpr int shareUp(int n, int part, int whole) {
    return (n * part + whole - 1) / whole;
}

[[nodiscard]] 难度配置 短塔(int k) {
    return {kFirstEasy, kFirstNormal + 5 * k, 0, 0};
}

// j = 0 for level 11 up to kSteps for level 100: easy layers give way to medium ones all along,
// and hard ones join in the last two thirds. Whatever is left is normal.
[[nodiscard]] 难度配置 高塔(int j) {
    难度配置 r;
    r.m_简单数量 = kEasyAt11 - share(kEasyAt11 - kEasyAt100, j, kSteps);
    r.m_中等数量 = share(kMediumAt100, j, kSteps);
    r.m_较难数量 = j < kHardFrom ? 0 : shareUp(kHardAt100, j - kHardFrom, kSteps - kHardFrom);
    r.m_普通数量 = kLayers - r.m_简单数量 - r.m_中等数量 - r.m_较难数量;
    return r;
}
}  // namespace

std::vector<难度配置> 关卡表() {
    std::vector<难度配置> table;
    table.reserve(kLevels);
    for (int k = 0; k < 10; ++k) table.push_back(短塔(k));
    for (int j = 0; j <= kSteps; ++j) table.push_back(高塔(j));
    return table;
}

void 放入(主逻辑& g) {
    std::vector<std::shared_ptr<难度配置>> records;
    for (const 难度配置& r : 关卡表()) records.push_back(std::make_shared<难度配置>(r));
    g.m_难度配置列表.insert(g.m_难度配置列表.begin(), records.begin(), records.end());
}
}  // namespace level_table
