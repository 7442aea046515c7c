#include "ball/gem.h"

#include <glm/geometric.hpp>

#include "ball/ball.h"
#include "game/controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

void 能量道具::onStart() {
    const float r = random().range(0.01f, 1.0f);
    if (r < m_隐藏概率) world().destroy(object());
}

// A frame in which no game time passes (the run frozen under the pause panel) moves nothing and
// collects nothing.
void 能量道具::onUpdate() {
    if (time().deltaTime() <= 0) return;
    switch (当前能量道具状态) {
        case 能量道具状态::待接:
            等待();
            break;
        case 能量道具状态::飞来:
            飞行();
            break;
        case 能量道具状态::假死:
            收取();
            break;
        case 能量道具状态::重生:
            重生();
            break;
    }
}

float 能量道具::到小球距离() const {
    const Vec3 ball = 主逻辑::m_唯一实例->m_当前小球控制->transform().position();
    return glm::distance(ball, transform().position());
}

// A state change shows on the next frame: coming in range only decides what happens next.
void 能量道具::等待() {
    if (到小球距离() >= 外围检测距离) return;
    当前能量道具状态 = 是否自动吸附 ? 能量道具状态::飞来 : 能量道具状态::假死;
}

void 能量道具::飞行() {
    const Vec3 ball = 主逻辑::m_唯一实例->m_当前小球控制->transform().position();
    transform().lookAt(ball, Vec3(0, 1, 0));
    const float step = 吸附速度 * time().deltaTime() * kFramesPerSecond;
    transform().translate(Vec3(0, 0, step), Space::Self);
    if (到小球距离() < 内围检测距离 + 2 * step) 当前能量道具状态 = 能量道具状态::假死;
}

// Collection: energy (capped), coins, particles and sound, then the gem hides. Hidden, it gets no
// further frames, so the respawn count only ever advances by this one frame.
void 能量道具::收取() {
    主逻辑& g = *主逻辑::m_唯一实例;
    g.m_跳跃能量 += float(能量);
    g.领取奖励(宝石);
    g.m_当前小球控制->发射粒子(30);
    const float cap = g.m_能量上限 * g.m_能量上限倍增;
    if (g.m_跳跃能量 > cap) g.m_跳跃能量 = cap;
    g.播放声音(m_消失音效片段);
    ++g.m_本次宝石数;
    object().setActive(false);
    累计时间 += time().deltaTime();
    if (累计时间 >= 重生时间) {
        当前能量道具状态 = 能量道具状态::重生;
        累计时间 = 0;
    }
}

void 能量道具::重生() {
    当前能量道具状态 = 能量道具状态::待接;
    object().setActive(true);
}
