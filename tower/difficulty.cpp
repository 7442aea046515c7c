#include "tower/difficulty.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "game/controller.h"

void 主逻辑::生成关卡() {
    const int n = m_总层数;
    for (int i = 0; i < kLevelCount; ++i) {
        auto r = std::make_shared<难度配置>();
        r->m_简单数量 = n;
        m_难度配置列表.push_back(std::move(r));
    }
}

void 主逻辑::生成关卡2() {
    // Ten groups of ten: per group, the counts at k = 0 and their change per k.
    struct Row {
        int easy, easyStep, normal, normalStep, medium, mediumStep, hard, hardStep;
    };
    static constexpr Row kGroups[10] = {
        {30, 0, 10, 5, 0, 0, 0, 0},    {60, -5, 40, 3, 0, 2, 0, 0},   {40, -4, 50, 3, 10, 1, 0, 0},
        {40, -4, 40, 3, 20, 1, 0, 0},  {40, -4, 55, 2, 5, 1, 0, 1},   {40, -4, 50, 2, 10, 1, 0, 1},
        {40, -4, 50, 1, 10, 2, 0, 1},  {30, -2, 60, -1, 10, 2, 0, 1}, {20, -2, 65, -1, 15, 2, 0, 1},
        {20, -2, 55, -1, 20, 2, 5, 1},
    };
    static_assert(std::size(kGroups) * 10 == kLevelCount, "one record a level");
    for (const Row& g : kGroups) {
        for (int k = 0; k < 10; ++k) {
            auto r = std::make_shared<难度配置>();
            r->m_简单数量 = g.easy + g.easyStep * k;
            r->m_普通数量 = g.normal + g.normalStep * k;
            r->m_中等数量 = g.medium + g.mediumStep * k;
            r->m_较难数量 = g.hard + g.hardStep * k;
            m_难度配置列表.push_back(std::move(r));
        }
    }
}

std::shared_ptr<难度配置> 主逻辑::关卡配置(int 关卡) const {
    // A level above the last record plays the last record. A stored level below 0 would read before the
    // table: it plays record 0, so a damaged or hand-edited setting cannot crash the build.
    const int index = std::clamp(关卡, 0, kLastRecord);
    if (m_难度配置列表.empty()) return nullptr;
    return m_难度配置列表[std::min<size_t>(size_t(index), m_难度配置列表.size() - 1)];
}
