#include "rewards/achievement.h"

#include "platform/core/scene_object.h"

void 成就奖励::更新状态(int 当前分数) {
    if (当前分数 >= m_所需分数 && !m_已领取) m_关联奖励获取按钮->setActive(true);
}
