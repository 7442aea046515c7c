/*
 * Joins the controller's list, restores a stored claim, and then offers the claim button by score
 * until 领取 stores the claim.
 */
#include "rewards/achievement.h"

#include "game/controller.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/settings_store.h"

void 成就奖励::onStart() {
    m_关联奖励获取按钮->setActive(false);
    主逻辑::m_唯一实例->m_成就奖励列表.emplace_back(this);
    if (m_编号.empty()) log().info("achievement: " + object().name() + " has an empty stored-settings key");
    if (store().getInt(m_编号) == 1) {
        m_已领取 = true;
        显示已领取();
    }
}

void 成就奖励::更新状态(int 当前分数) {
    // The claimed test keeps the button from coming back after a claim, while the score is still
    // high enough.
    if (当前分数 >= m_所需分数 && !m_已领取) m_关联奖励获取按钮->setActive(true);
}

void 成就奖励::领取() {
    store().setInt(m_编号, 1);
    m_已领取 = true;
    显示已领取();
}

void 成就奖励::显示已领取() {
    m_关联奖励获取按钮->setActive(false);
    m_关联已领取提示->setActive(true);
}
