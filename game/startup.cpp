// The controller's start-up and the two operations that stop and resume play.
#include <algorithm>
#include <string>

#include "analytics/event_recorder.h"
#include "game/controller.h"
#include "game/keys.h"
#include "localisation/language_handover.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/screen.h"
#include "platform/physics/physics_world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "ball/ball.h"

主逻辑::主逻辑() {
    registerRoutine("失败动画", &主逻辑::失败动画);
    registerRoutine("定时破碎", &主逻辑::定时破碎);
    registerRoutine("定时加速", &主逻辑::定时加速);
    registerRoutine("定时转向", &主逻辑::定时转向);
    registerRoutine("定时变暗", &主逻辑::定时变暗);
    registerRoutine("定时变暗2", &主逻辑::定时变暗2);
}

void 主逻辑::onCreate() {
    if (!m_唯一实例) m_唯一实例 = Ref<主逻辑>(this);
    world().physics().setGravity(Vec3(0, -9, 0));

    SettingsStore& s = store();
    SettingsBatchScope 启动写入(s);
    // A store that exists but could not be read is no first launch: seeding it would show the
    // scene's starting coins as if the player's progress were gone.
    if (s.progressReadable() && s.getInt(存档键::首次运行) == 0) s.setInt(存档键::当前金币, m_金币);
    s.setInt(存档键::首次运行, 100);
    m_金币 = s.getInt(存档键::当前金币);
    m_最高得分 = s.getInt(存档键::最高得分);
    m_最高得分框->text = std::to_string(m_唯一实例->m_最高得分);
    m_屏幕宽高比 = float(screen().width()) / float(screen().height());
    s.setInt(存档键::商品状态(0), 1);
    if (s.getInt(存档键::新手) != 2) s.setInt(存档键::新手, 1);
}

void 主逻辑::onStart() {
    const bool 语言重建 = 接过语言切换(world());  // the same launch, in the other language
    m_当前得分 = 0;
    if (!语言重建) screen().setTargetFrameRate(60);
    if (!语言重建) screen().setResolution(1080, int(1080.0f / m_屏幕宽高比), true);
    生成关卡();
    // The menu shows the level the next start will play, as stored, from the first frame.
    m_当前关卡 = std::clamp(store().getInt(存档键::当前关卡), 0, 100);
    if (m_关卡文本选关) m_关卡文本选关->text = std::to_string(m_当前关卡 + 1);
    m_金币文本->text = std::to_string(m_金币);
    m_红心文本->text = std::to_string(m_红心);
    暂停游戏();
    if (!语言重建) m_当前事件记录管理器->记录通用事件(事件类型::启动, {双字符串("启动", "启动")});
}

void 主逻辑::暂停游戏() {
    主逻辑& g = *m_唯一实例;
    g.m_广告界面->setActive(true);
    g.暂停 = true;
    g.m_当前小球控制->object().setActive(false);
    g.m_当前小球模型->setActive(false);
}

void 主逻辑::继续游戏() {
    m_唯一实例->m_当前小球控制->object().setActive(true);
    m_当前小球模型->setActive(true);
    m_唯一实例->暂停 = false;
}
