// The controller's shop operations: buying a ball skin for coins and switching the ball to a skin.
#include <string>

#include "analytics/event_recorder.h"
#include "ball/ball.h"
#include "game/controller.h"
#include "game/keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "platform/ui/text3d.h"
#include "rewards/shop_item.h"

namespace {
// The energy text keeps its world size whatever the ball's scale.
constexpr float kEnergyTextScale = 0.115f;
}  // namespace

void 主逻辑::购买(商品& 当前商品) {
    if (m_金币 < 当前商品.m_价格 || 当前商品.m_已购买) return;
    m_金币 -= 当前商品.m_价格;
    // Coins, ownership and the beginner flag land together: a crash can never take the coins alone.
    store().commit(SettingsBatch()
                       .setInt(存档键::新手, 2)
                       .setInt(存档键::当前金币, m_金币)
                       .setInt(存档键::商品状态(当前商品.m_商品编号), 1));
    m_金币文本->text = std::to_string(m_金币);
    当前商品.m_已购买 = true;
    当前商品.显示拥有状态();
    m_当前事件记录管理器->记录通用事件(事件类型::购买小球, {双字符串("小球编号", 当前商品.m_商品名称)});
}

void 主逻辑::切换小球(int 小球编号, float 恢复倍增, float 上限倍增) {
    if (!换上小球(小球编号, 恢复倍增, 上限倍增)) return;
    store().setInt(存档键::使用中小球, 小球编号);  // the next launch starts in this skin
    m_当前事件记录管理器->记录通用事件(事件类型::切换小球, {双字符串("小球编号", std::to_string(小球编号))});
}

bool 主逻辑::换上小球(int 小球编号, float 恢复倍增, float 上限倍增) {
    // A skin without a model or a sound is a content fault: say which and keep the current skin.
    if (小球编号 < 0 || size_t(小球编号) >= m_小球模型列表.size() ||
        size_t(小球编号) >= m_小球音效列表.size()) {
        log().error("切换小球: no ball model or sound for skin " + std::to_string(小球编号));
        return false;
    }
    m_能量恢复倍增 = 恢复倍增;
    m_能量上限倍增 = 上限倍增;
    SceneObject& 模板 = *m_小球模型列表[size_t(小球编号)];
    const auto& 模板外观 = *模板.getComponent<MeshRenderer>();
    auto& 外观 = *m_当前小球模型->getComponent<MeshRenderer>();
    外观.mesh = 模板外观.mesh;
    外观.material = 模板外观.material;
    const Vec3 s = 模板.transform().localScale();
    m_当前小球控制->transform().setLocalScale(s);
    m_能量文本框->transform().setLocalScale(
        Vec3(kEnergyTextScale / s.x, kEnergyTextScale / s.y, kEnergyTextScale / s.z));
    m_当前小球控制->m_小球弹跳声音->clip = m_小球音效列表[size_t(小球编号)];
    m_球光源->enabled = true;
    return true;
}
