// The ball and the camera rig of the main scene.
#include "ball/ball.h"
#include "ball/drag_binding.h"
#include "ball/ghost.h"
#include "ball/height_follow.h"
#include "ball/spin.h"
#include "content/meshes.h"
#include "content/run_parts.h"
#include "content/scene_parts.h"
#include "content/skin_meshes.h"
#include "content/sounds.h"
#include "content/tower_plates.h"
#include "game/controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/text3d.h"

namespace {
constexpr float kBallRadius = tower_plates::kBallRadius;
const Vec3 kBallStart{-0.585f, 3.0f, -1.435f};  // where every level puts the ball first
const Vec3 kCameraLocal{0, 1.5f, -3.612f};      // the camera under its parent
// Looking down on the ball's plate from over the tower's rim: the plate under the ball and the next
// few above it stay in view, the gaps read as gaps and the ball sits in front of the column.
constexpr float kCameraTilt = 27.0f;           // degrees down
// With the 27 degree tilt and an unrotated parent, half of 72 to each side spans from 63 degrees
// below the horizontal to 9 above it.
constexpr float kCameraFieldOfView = 72.0f;    // vertical, degrees
constexpr Color kSky{0.12f, 0.14f, 0.24f, 1};  // the background's middle tone; the fog matches it

// The camera rig's scale: the camera, at its place under the rig, stands this much farther back.
constexpr float kRigScale = 1.35f;

// The ghost: pale sky blue with a faint glow of its own and half see-through, so it reads as a
// ghost against the white plates and never as the player's ball, whatever skin that wears.
constexpr Color kGhostLook{0.55f, 0.85f, 1.0f, 0.45f};
constexpr Color kGhostGlow{0.15f, 0.3f, 0.4f, 1};

// Gives the clip a child object of its own and returns the source, so the caller can store it in
// the field that will play it.
AudioSource& sound(World& w, SceneObject& parent, const char* name, std::shared_ptr<AudioClip> clip) {
    auto& a = w.createObject(name, &parent).addComponent<AudioSource>();
    a.clip = std::move(clip);
    return a;
}

ParticleSystem& burst(World& w, SceneObject& parent, const char* name, Color color, float speed) {
    auto& p = w.createObject(name, &parent).addComponent<ParticleSystem>();
    p.color = color;
    p.startSpeed = speed;
    p.lifetime = 0.6f;
    p.size = 0.02f;  // crumbs, a fifth of the ball's width
    return p;
}

SceneObject& ballModel(World& w, SceneObject& parent, 小球控制& ball) {
    SceneObject& scaling = w.createObject("球体缩放", &parent);
    ball.m_球体缩放 = scaling;
    SceneObject& model = w.createObject("小球模型", &scaling);
    // The skins are modelled at their own size; drawn at the collider's, the ball is seen exactly
    // where it touches, so a player judging a gap sees the room it really needs.
    model.transform().setLocalScale(Vec3(kBallRadius / skin_meshes::kRadius));
    auto& r = model.addComponent<MeshRenderer>();
    r.mesh = meshes::sphere(skin_meshes::kRadius, 12, 16);
    r.castsShadow = true;
    r.material = std::make_shared<Material>("小球", Color{1.0f, 0.85f, 0.2f, 1});
    auto& spin = model.addComponent<自旋转>();
    spin.旋转速度 = -1.5f;
    spin.同步旋转 = true;
    ball.m_当前自旋转 = spin;
    return model;
}

void ballEffects(World& w, SceneObject& root, 小球控制& ball) {
    ball.m_小球弹跳声音 = sound(w, root, "弹跳声音", sounds::bounce());
    ball.m_小球破碎声音 = sound(w, root, "破碎声音", sounds::ballBreak());
    ball.m_掉渣子特效 = burst(w, root, "掉渣子特效", {0.8f, 0.8f, 0.8f, 1}, 1.5f);
    ball.m_接到道具特效 = burst(w, root, "接到道具特效", {0.3f, 0.9f, 1.0f, 1}, 3.0f);
    SceneObject& glow = w.createObject("高能特效", &root);
    auto& fire = glow.addComponent<ParticleSystem>();
    fire.color = {1.0f, 0.4f, 0.1f, 1};
    fire.rate = 60;
    fire.playOnAwake = true;
    // The fire has a steady rate and plays on awake, so the object stays inactive until the effect
    // is wanted. The field holds the object, not the particle system, because activation is the
    // switch.
    glow.setActive(false);
    ball.m_高能特效 = glow;
}
}  // namespace

void buildBall(场景上下文& s) {
    World& w = s.world;
    SceneObject& root = w.createObject("小球");
    root.transform().setPosition(kBallStart);
    auto& body = root.addComponent<Rigidbody>();
    body.useGravity = true;
    // Physics may move the ball only along Y: x stays at -0.585 and z at -1.435, and collisions
    // can't turn it. The visible spin comes from the model's own component.
    body.constraints = Rigidbody::kFreezePositionX | Rigidbody::kFreezePositionZ | Rigidbody::kFreezeRotation;
    root.addComponent<SphereCollider>().radius = kBallRadius;
    // Must exist before ballModel and ballEffects run, since both fill its fields.
    auto& ball = root.addComponent<小球控制>();
    s.game.m_当前小球控制 = ball;
    s.game.m_当前小球模型 = ballModel(w, root, ball);
    ballEffects(w, root, ball);
    SceneObject& label = w.createObject("能量文本", &root);
    // 0.45 above the ball's centre leaves 0.25 clear over its 0.2 radius. As a child of the root,
    // the label follows the ball without spinning or scaling with it.
    label.transform().setLocalPosition(Vec3(0, 0.45f, 0));
    s.game.m_能量文本框 = label.addComponent<Text3D>();
}

// Drawn after everything solid, with no collider and no body: the physics never sees it.
void buildGhost(场景上下文& s) {
    SceneObject& o = s.world.createObject("幽灵小球");
    auto& look = o.addComponent<MeshRenderer>();
    look.mesh = meshes::sphere(kBallRadius, 12, 16);
    look.material = std::make_shared<Material>("幽灵", kGhostLook);
    look.material->emission = kGhostGlow;
    look.enabled = false;
    auto& ghost = o.addComponent<幽灵小球>();
    ghost.m_外观 = look;
    s.game.m_幽灵小球 = ghost;
}

void buildCameraRig(场景上下文& s) {
    World& w = s.world;
    SceneObject& rig = w.createObject("主摄像机父级");
    rig.addComponent<高度跟随>();
    // The layers are about half a unit apart: the rig is scaled up so the camera, at its fixed place
    // under it, stands back far enough to show the ring above the ball and its gaps whole.
    rig.transform().setLocalScale(Vec3(kRigScale));
    s.game.m_主摄像机父级 = rig;
    SceneObject& cam = w.createObject("Main Camera", &rig);
    cam.transform().setLocalPosition(kCameraLocal);
    cam.transform().setLocalEulerAngles(Vec3(kCameraTilt, 0, 0));
    auto& camera = cam.addComponent<Camera>();
    camera.fieldOfView = kCameraFieldOfView;
    camera.background = kSky;
    s.game.m_主摄像机 = cam;
    s.game.m_跳跃音效 = sound(w, rig, "跳跃音效", sounds::jump());
    w.createObject("拖动旋转").addComponent<拖动旋转绑定>();
}

void buildRunContent(场景上下文& s) {
    buildBall(s);
    buildGhost(s);
    buildCameraRig(s);
    buildHud(s);
    buildFailureScreens(s);
}
