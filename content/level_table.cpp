#include "content/level_table.h"

#include <algorithm>
#include <array>
#include <memory>

#include "game/controller.h"

namespace level_table {
namespace {
// The trap layers of each level: a beginner gets past a normal trap layer about nineteen times in
// twenty, so level 1 has none, level 2 a few, and the count grows more slowly from level 10 on.
// Between two marks the count runs straight.
struct Mark {
    int level;
    float traps;
};
constexpr std::array kMarks{Mark{1, 0},   Mark{2, 6},   Mark{10, 12},
                            Mark{30, 21}, Mark{60, 29}, Mark{kLevels, 38}};
constexpr int kFirstLayers = 40;  // layers of level 1
constexpr int kLastLayers = 62;   // layers of the last level
constexpr int kMediumFrom = 40;   // medium layers join after this level, one per ten levels
constexpr int kHardFrom = 70;     // hard layers join after this level, one per ten levels

[[nodiscard]] float trapLayers(int level) {
    for (size_t i = 1; i < kMarks.size(); ++i) {
        const Mark a = kMarks[i - 1], b = kMarks[i];
        if (level <= b.level)
            return a.traps + (b.traps - a.traps) * float(level - a.level) / float(b.level - a.level);
    }
    return kMarks.back().traps;
}

[[nodiscard]] 难度配置 关卡(int level) {
    难度配置 r;
    const int layers =
        kFirstLayers + ((kLastLayers - kFirstLayers) * (level - 1) + kLevels / 2) / (kLevels - 1);
    r.m_中等数量 = std::max(0, (level - kMediumFrom) / 10);
    r.m_较难数量 = std::max(0, (level - kHardFrom) / 10);
    // Medium and hard layers take the place of normal ones: a level has no fewer trap layers than
    // the one before, and from level 50 on harder ones among them.
    r.m_普通数量 = std::max(0, int(trapLayers(level) + 0.5f) - r.m_中等数量 - r.m_较难数量);
    r.m_简单数量 = layers - r.m_普通数量 - r.m_中等数量 - r.m_较难数量;
    return r;
}
}  // namespace

std::vector<难度配置> 关卡表() {
    std::vector<难度配置> table;
    table.reserve(kLevels);
    for (int level = 1; level <= kLevels; ++level) table.push_back(关卡(level));
    return table;
}

void 放入(主逻辑& g) {
    std::vector<std::shared_ptr<难度配置>> records;
    for (const 难度配置& r : 关卡表()) records.push_back(std::make_shared<难度配置>(r));
    g.m_难度配置列表.insert(g.m_难度配置列表.begin(), records.begin(), records.end());
}
}  // namespace level_table
