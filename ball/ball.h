// ball/ball.h
// The player's ball: a body that moves only vertically. It jumps when the controller asks, spins and
// squashes with its speed, drags the plate marker along with its height, and sorts every contact:
// a plate gives a bounce, a trap ends the run (or, on a breaking streak, is smashed through).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class SceneObject;
class AudioSource;
class ParticleSystem;
class Rigidbody;
class 自旋转;

class 小球控制 : public Component {
public:
    Vec3 m_preVelocity{0, 0, 0};         // velocity kept for later use (units/s); nothing reads it
    Ref<SceneObject> m_球体缩放;         // child carrying the visible body; its scale is the squash
    Ref<AudioSource> m_小球弹跳声音;     // bounce sound, played on plate contacts
    Ref<AudioSource> m_小球破碎声音;     // ball break sound (scene reference only)
    Ref<SceneObject> m_高能特效;         // high-energy effect, hidden on plate and trap contacts
    float m_Y偏移量 = 0;                 // world height of the ball, refreshed while running
    Ref<ParticleSystem> m_掉渣子特效;    // debris burst, 10 particles per contact
    Ref<ParticleSystem> m_接到道具特效;  // pickup burst, on request
    bool m_可更新Y偏移 = false;          // cleared on every contact; nothing reads it
    Ref<自旋转> m_当前自旋转;            // spin of the ball's visual, driven by its speed

    static constexpr float kJumpSpeed = 3.6f;      // upward speed of a jump, units/s
    static constexpr float kSmashSpeed = 5.5f;     // upward speed after smashing a trap on a streak
    static constexpr int kSmashStreak = 3;         // streak from which a trap is smashed, not fatal
    static constexpr float kStretchLimit = 11.0f;  // speed of the fullest stretch, units/s: (0.5, 1.5, 0.5)
    static constexpr float kFallLayers = 2.0f;     // layers below the lowest standing plate that end a run

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onContact(const Contact& c) override;

    void 跳跃();
    void 发射粒子(int 发射粒子数);

private:
    [[nodiscard]] Rigidbody& body() const;
    void 动画(float 速度);
    void 跟随指示位();
    [[nodiscard]] bool 落出塔底() const;  // fallen below every plate it could still land on
    void 接触层板();
    void 接触陷阱(const Contact& c);
    void 撞穿陷阱(const Contact& c);
    void 失败();
};
