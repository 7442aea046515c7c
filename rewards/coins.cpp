// Coin rewards paid to the player: gems and the timed gift pay through here.
#include <string>

#include "analytics/event_recorder.h"
#include "game/controller.h"
#include "game/keys.h"
#include "platform/store/settings_store.h"
#include "rewards/coin_sum.h"
#include "platform/ui/text.h"

void 主逻辑::领取奖励(int 金币数) {
    m_金币 = 金币相加(m_金币, 金币数);
    m_金币文本->text = std::to_string(m_金币);
    store().setInt(存档键::当前金币, m_金币);
    m_当前事件记录管理器->记录通用事件(事件类型::领取奖励, {双字符串("奖励金额", std::to_string(金币数))});
}
