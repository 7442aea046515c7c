// The level build: the previous tower goes, a fresh one is cloned from the templates by the level's
// difficulty record, the ball is set at the bottom, and the run's routines start over.
#include <algorithm>
#include <string>

#include "ball/ball.h"
#include "ball/gem.h"
#include "game/controller.h"
#include "game/keys.h"
#include "game/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "tower/difficulty.h"
#include "tower/glass_floors.h"
#include "tower/plate.h"
#include "tower/tower_build.h"

void 主逻辑::放置到层(SceneObject& 对象, float 层) const {
    Transform& t = 对象.transform();
    const Vec3 p = t.positionUncached();
    t.setPosition(Vec3(p.x, m_层偏移 - 层 * m_层高, p.z));
    t.setLocalPosition(Vec3(0, t.localPosition().y, 0));
}

void 主逻辑::开始关卡() {
    每日塔楼开局();
    tower_build::播放背景音乐(*this);
    // A stored level outside the chooser's range (a damaged or hand-edited file) plays the nearest one.
    m_当前关卡 = std::clamp(store().getInt(存档键::当前关卡), 0, kHighestLevel);
    m_当前难度配置 = 关卡配置(本局关卡());
    if (!m_当前难度配置) {
        log().error("开始关卡: the difficulty table is empty");
        return;
    }
    tower_build::重置本局(*this);
    得分刷新();
    m_关卡文本当前->text = std::to_string(本局关卡() + 1);
    m_关卡文本选关->text = std::to_string(m_当前关卡 + 1);
    m_关卡文本下个->text = std::to_string(本局关卡() + 2);
    tower_build::拆除旧塔(*this);
    if (SceneObject* marker = world().find(场景物体::层板指示位)) {
        const Vec3 p = marker->transform().position();
        marker->transform().setPosition(Vec3(p.x, m_层偏移, p.z));
    } else {
        log().error("开始关卡: no object named 层板指示位");
    }
    m_层板已初始化 = true;
    m_当前小球控制->transform().setPosition(Vec3(-0.585f, 3.0f, -1.435f));
    tower_build::建塔(*this, *m_当前难度配置);
    tower_build::放置小球(*this, m_当前难度配置->总数());
    tower_build::放置深渊与柱子(*this, m_当前难度配置->总数());
    if (m_玻璃托板) m_玻璃托板->重新布置();
    for (const char* name : {"定时变暗2", "定时破碎", "定时转向", "定时加速"}) {
        stopRoutine(name);
        startRoutine(name);
    }
    m_本次最高得分 = 0;
    m_安全保护 = true;
}

namespace tower_build {
void 播放背景音乐(主逻辑& g) {
    // A random clip, never the last of two or more: the range's upper end is n - 1, exclusive.
    const int n = int(g.m_背景音乐列表.size());
    const int j = g.random().range(0, n - 1);
    if (j < 0 || j >= n) return;  // no clips: the run starts without music
    g.m_背景音乐音源->clip = g.m_背景音乐列表[size_t(j)];
    g.m_背景音乐音源->play();
}

void 重置本局(主逻辑& g) {
    g.m_跳跃能量 = g.m_能量上限倍增 * 10.0f;
    g.m_当前得分 = 0;
    g.m_本次最高得分 = 0;  // the bar and the score start the run from nothing
    g.m_当前层 = 0;
    g.m_连续破坏层板 = 0;
    g.m_历史角速度.clear();
    g.m_掉落中 = false;
    g.m_大圆柱->transform().setLocalRotation(Quat(1, 0, 0, 0));
    g.m_本次破碎数 = 0;
    g.m_本次宝石数 = 0;
    g.m_本次开始时间 = g.time().time();
    g.m_本次已过关 = false;
}

void 拆除旧塔(主逻辑& g) {
    World& w = g.world();
    for (auto& p : g.m_生成层板列表)
        if (SceneObject* o = p.ownerObject()) w.destroy(*o);
    g.m_生成层板列表.clear();
    for (auto& d : g.m_生成层板装饰物列表)
        if (SceneObject* o = d.get()) w.destroy(*o);
    g.m_生成层板装饰物列表.clear();
}
}  // namespace tower_build
