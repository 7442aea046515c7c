// The controller's start-up and the two operations that stop and resume play.
#include <algorithm>
#include <string>

#include "analytics/event_recorder.h"
#include "game/controller.h"
#include "game/device_choices.h"
#include "game/keys.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/screen.h"
#include "platform/physics/physics_world.h"
#include "platform/services/run_observer.h"
#include "platform/store/settings_store.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ball/ball.h"
#include "ball/ghost.h"
#include "rewards/shop_item.h"
#include "tower/difficulty.h"

namespace {
// The frame rate and render width the player chose in the settings tab, over what start-up set.
// A rebuild in the other language keeps the screen as it is and only relabels it.
void 恢复设备选择(主逻辑& g) {
    const SettingsStore& s = g.store();
    const int 宽 = 设备选项::已存宽分辨率(s);
    if (g.m_当前分辨率文本) g.m_当前分辨率文本->text = std::to_string(宽) + "P";
    if (const int fps = 设备选项::已存帧率(s); fps != 设备选项::启动帧率) g.screen().setTargetFrameRate(fps);
    if (宽 != 设备选项::启动宽分辨率) g.设置分辨率(宽);
}

// The shop item that sells this skin, wherever its page is (a hidden page's items have not started).
商品* 商品之(World& w, int 编号) {
    商品* found = nullptr;
    w.forEachObject([&](SceneObject& o) {
        if (auto* item = o.getComponent<商品>(); item && !found && item->m_商品编号 == 编号) found = item;
    });
    return found;
}

// The ball starts in the skin the player last chose, if it is still theirs; the shop's toggles
// say so from the first frame. Anything else leaves the scene's skin 0 on.
void 恢复小球(主逻辑& g) {
    const SettingsStore& s = g.store();
    const int 编号 = s.getInt(存档键::使用中小球);
    if (编号 == 0) return;
    商品* 选中 = 商品之(g.world(), 编号);
    const bool 拥有 = s.getInt(存档键::商品状态(编号)) == 1;
    if (!选中 || !拥有) {
        g.log().error("小球: the stored skin " + std::to_string(编号) +
                      (选中 ? " is not owned" : " is not sold") + "; the ball wears skin 0");
        return;
    }
    if (!g.换上小球(编号, 选中->m_能量恢复倍增, 选中->m_能量上限倍增)) return;  // it says why
    g.world().forEachObject([&](SceneObject& o) {
        auto* item = o.getComponent<商品>();
        if (item && item->m_选择按钮) item->m_选择按钮->setIsOnWithoutNotify(item == 选中);
    });
}
}  // namespace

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
    // A hand-edited file can hold any number; the game never shows or spends a negative balance.
    m_金币 = std::max(0, s.getInt(存档键::当前金币));
    m_最高得分 = std::max(0, s.getInt(存档键::最高得分));
    m_最高得分框->text = std::to_string(m_唯一实例->m_最高得分);
    m_屏幕宽高比 = float(screen().width()) / float(screen().height());
    s.setInt(存档键::商品状态(0), 1);
    if (s.getInt(存档键::新手) != 2) s.setInt(存档键::新手, 1);
}

void 主逻辑::onStart() {
    m_当前得分 = 0;
    screen().setTargetFrameRate(设备选项::启动帧率);
    screen().setResolution(设备选项::启动宽分辨率, int(float(设备选项::启动宽分辨率) / m_屏幕宽高比), true);
    恢复设备选择(*this);
    恢复舒适选择();
    恢复小球(*this);
    生成关卡();
    // The menu shows the level the next start will play, as stored, from the first frame.
    m_当前关卡 = std::clamp(store().getInt(存档键::当前关卡), 0, kHighestLevel);
    if (m_关卡文本选关) m_关卡文本选关->text = std::to_string(m_当前关卡 + 1);
    m_金币文本->text = std::to_string(m_金币);
    m_红心文本->text = std::to_string(m_红心);
    暂停游戏();
    m_当前事件记录管理器->记录通用事件(事件类型::启动, {双字符串("启动", "启动")});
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
    if (auto* o = world().service<RunObserver>()) o->runContinued();
}

// The ball stays where it is, in sight: with no game time passing nothing can move it, and hiding
// it would take it out of the physics world and drop its speed.
void 主逻辑::暂停面板暂停() {
    主逻辑& g = *m_唯一实例;
    g.暂停 = true;
    g.world().time().setTimeScale(0);
}

void 主逻辑::暂停面板继续() {
    主逻辑& g = *m_唯一实例;
    g.world().time().setTimeScale(1);
    g.继续游戏();
}

void 主逻辑::暂停面板回菜单() {
    主逻辑& g = *m_唯一实例;
    g.world().time().setTimeScale(1);
    // A run given up from the pause panel still climbed: it may be the level's best so far.
    if (g.m_幽灵小球) g.m_幽灵小球->收局();
    g.暂停游戏();
}
