#include "ball/ball.h"

#include <algorithm>
#include <string>

#include "analytics/event_recorder.h"
#include "ball/spin.h"
#include "game/controller.h"
#include "game/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "tower/plate.h"

Rigidbody& 小球控制::body() const {
    auto* b = object().getComponent<Rigidbody>();
    if (!b) throw MissingReference("the ball has no Rigidbody");
    return *b;
}

void 小球控制::onCreate() {
    m_preVelocity = Vec3(0, 0, 0);
}

void 小球控制::onStart() {
    m_Y偏移量 = transform().position().y;
}

void 小球控制::onUpdate() {
    if (主逻辑::m_唯一实例->暂停) return;
    if (落出塔底()) {
        失败();
        return;
    }
    动画(glm::length(body().velocity()));
    m_Y偏移量 = transform().position().y;
    跟随指示位();
}

// Spin and squash follow the speed. The stretch stops growing at kStretchLimit, where the body is
// half its width and one and a half its height: unbounded, a fast fall drew a needle and then,
// past 21 units/s, a negative scale that turned the ball inside out into a screen-filling blob.
void 小球控制::动画(float 速度) {
    m_当前自旋转->旋转速度 = -4.0f * 速度 - 1.5f;
    const float stretch = std::min(速度, kStretchLimit);
    const float side = 1.05f - 0.05f * stretch;
    m_球体缩放->transform().setLocalScale(Vec3(side, 0.95f + 0.05f * stretch, side));
}

// Below the lowest plate still standing there is nothing left to land on: a continued run ends
// there rather than in an endless fall (the hazard may be far below, or held). A run that was not
// continued keeps its hazard right below it, and the ball its chance to jump back up before it.
bool 小球控制::落出塔底() const {
    const 主逻辑& g = *主逻辑::m_唯一实例;
    if (!g.m_本次已续局) return false;
    const 层控制* lowest = g.最低站立层板();
    return lowest && transform().position().y < lowest->transform().position().y - kFallLayers * g.m_层高;
}

void 小球控制::跟随指示位() {
    SceneObject* marker = world().find(场景物体::层板指示位);
    if (!marker) throw MissingReference("no object named 层板指示位");
    const Vec3 p = marker->transform().position();
    marker->transform().setPosition(Vec3(p.x, transform().position().y, p.z));
}

void 小球控制::跳跃() {
    主逻辑& g = *主逻辑::m_唯一实例;
    if (g.m_跳跃能量 < 1.0f) return;
    g.m_跳跃能量 -= 1.0f;
    body().setVelocity(Vec3(0, kJumpSpeed, 0));
}

void 小球控制::发射粒子(int 发射粒子数) {
    m_接到道具特效->emit(发射粒子数);
}

void 小球控制::onContact(const Contact& c) {
    主逻辑& g = *主逻辑::m_唯一实例;
    m_掉渣子特效->emit(10);
    log().info("结束" + std::to_string(g.m_当前层));
    m_可更新Y偏移 = false;
    body().useGravity = true;
    if (c.otherTag == 场景标签::层板 || c.otherTag == 场景标签::层板玻璃) {
        接触层板();
    } else if (c.otherTag == 场景标签::层板陷阱) {
        接触陷阱(c);
    }
}

void 小球控制::接触层板() {
    主逻辑& g = *主逻辑::m_唯一实例;
    body().useGravity = true;
    m_小球弹跳声音->setPitch(1.0f);
    m_小球弹跳声音->play();
    g.m_掉落中 = false;
    g.m_连续破坏层板 = 0;
    m_高能特效->setActive(false);
}

void 小球控制::接触陷阱(const Contact& c) {
    主逻辑& g = *主逻辑::m_唯一实例;
    // After the run has stopped the body may still fall onto a trap below: that ends nothing more,
    // else it would fail the run again and close the menu the player just opened from the panel.
    if (g.暂停) return;
    if (g.安全时刻中()) {  // just after a continue a trap bears the ball like a plate
        接触层板();
        return;
    }
    g.m_掉落中 = false;
    if (g.m_连续破坏层板 < kSmashStreak) {
        失败();
    } else {
        撞穿陷阱(c);
    }
    g.m_连续破坏层板 = 0;
    m_高能特效->setActive(false);
    if (SceneObject* trap = c.other.get()) trap->setActive(false);
}

// A trap met on a breaking streak is smashed: the ball bounces on and the trap's plate breaks.
void 小球控制::撞穿陷阱(const Contact& c) {
    Rigidbody& b = body();
    b.setVelocity(Vec3(0, kSmashSpeed, 0));
    b.useGravity = true;
    m_小球弹跳声音->setPitch(1.0f);
    m_小球弹跳声音->play();
    SceneObject* plateObject = c.otherParent.get();
    if (auto* plate = plateObject ? plateObject->getComponent<层控制>() : nullptr) plate->破碎();
}

// The failure presentation, at once, with the bounce pitch reset first and the run reported after.
void 小球控制::失败() {
    主逻辑& g = *主逻辑::m_唯一实例;
    m_小球弹跳声音->setPitch(1.0f);
    g.失败表现();
    g.m_当前事件记录管理器->记录通用事件(事件类型::游戏失败,
                                         {双字符串("本次得分", std::to_string(g.m_本次最高得分))});
    g.m_当前事件记录管理器->记录通用事件(事件类型::游戏失败,
                                         {双字符串("最高得分", std::to_string(g.m_最高得分))});
}
