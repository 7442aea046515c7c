// The tower's part of the main scene: materials, the plate templates (the registering ones active
// far out of sight, the others under an inactive root), the tower root with its spin, the visible
// column, the plate marker, the gem and decoration templates, snow, sounds and the tower's texts.
#include <string>

#include "ball/gem.h"
#include "ball/spin.h"
#include "content/meshes.h"
#include "content/scene_parts.h"
#include "content/sounds.h"
#include "content/tower_plates.h"
#include "content/ui_factory.h"
#include "game/controller.h"
#include "game/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/fps_display.h"
#include "tower/glass_floors.h"
#include "tower/plate.h"

namespace {
constexpr Vec3 kOutOfSight{1000, -1000, 1000};     // where the registering templates wait
constexpr float kColumnMeshRadius = 0.45f / 0.7f;  // scaled by 0.7 to the plates' inner radius
constexpr float kColumnMeshHeight = 0.35f * tower_plates::kLayerHeight;  // scaled by 2.857143 to one layer

std::shared_ptr<Material> 材质(const char* name, Color c) {
    return std::make_shared<Material>(name, c);
}

constexpr Color kGlassLook{0.6f, 0.85f, 1.0f, 0.4f};
constexpr Color kGlassGlow{0.1f, 0.18f, 0.25f, 1};

void 材质(主逻辑& g) {
    g.m_普通层板材质模板 = 材质("普通层板", {0.93f, 0.93f, 0.96f, 1});
    g.m_固定陷阱层板材质模板 = 材质("固定陷阱", {0.9f, 0.1f, 0.1f, 1});
    g.m_移动陷阱层板材质模板 = 材质("移动陷阱", {1.0f, 0.35f, 0.05f, 1});
    g.m_柱子材质模板 = 材质("柱子", {0.35f, 0.4f, 0.55f, 1});
    g.m_普通层板材质 = std::make_shared<Material>(*g.m_普通层板材质模板);
    g.m_固定陷阱层板材质 = std::make_shared<Material>(*g.m_固定陷阱层板材质模板);
    g.m_移动陷阱层板材质 = std::make_shared<Material>(*g.m_移动陷阱层板材质模板);
    g.m_柱子材质 = std::make_shared<Material>(*g.m_柱子材质模板);
}

// They add themselves to the controller's lists on their first frame.
// A gem that rides on a template plate and so on every clone of it: a little energy and a coin, so
// that plates of this kind help the climb without paying like the build's own gems.
void 板上宝石(World& w, SceneObject& plate, 主逻辑& g, int energy) {
    能量道具& gem = w.clone(*g.m_宝石模板, &plate, true);
    gem.object().setName(tower_plates::kPlateGemName);
    Transform& t = gem.transform();
    t.setLocalPosition(Vec3(-0.098f, 0.372f, -0.626f));
    t.setLocalScale(Vec3(2, 2, 2));
    t.setLocalEulerAngles(Vec3(90, 0, 0));
    gem.能量 = energy;
    gem.宝石 = 1;
}

void 注册模板(World& w, 主逻辑& g, const tower_plates::材质组& m) {
    SceneObject& root = w.createObject("层板模板");
    root.transform().setPosition(kOutOfSight);
    int n = 0;
    for (const auto& t : tower_plates::kTemplates) {
        层控制& plate = tower_plates::层板(w, &root, "层板" + std::to_string(++n), t.difficulty, t.layout, m);
        if (t.gem > 0) 板上宝石(w, plate.object(), g, t.gem);
    }
}

void 其他模板(World& w, 主逻辑& g, const tower_plates::材质组& m) {
    SceneObject& root = w.createObject("模板");
    root.setActive(false);
    g.m_初始层板 = &tower_plates::层板(w, &root, "初始层板", 层难度::无, "PPPPPPPPPPPP", m);
    g.m_结束层板 = &tower_plates::层板(w, &root, "结束层板", 层难度::无, "PPPPPPPPPPPP", m);
    g.m_深渊 = &tower_plates::深渊(w, &root, g.m_固定陷阱层板材质);

    // A small ledge hugging the column, turned about it by the build.
    SceneObject& deco = w.createObject("柱子装饰物", &root);
    auto& r = deco.addComponent<MeshRenderer>();
    r.mesh = meshes::wedge(-12, 12, 0.44f, 0.6f, 0.05f);
    r.material = g.m_柱子材质;
    g.m_柱子装饰物 = &deco;

    SceneObject& gemObject = w.createObject("宝石", &root);
    auto& gr = gemObject.addComponent<MeshRenderer>();
    gr.mesh = meshes::gem(0.12f);
    gr.material = 材质("宝石", {0.2f, 0.9f, 1.0f, 1});
    gr.material->emission = {0.1f, 0.4f, 0.5f, 1};
    auto& gem = gemObject.addComponent<能量道具>();
    gem.能量 = 6;  // a full bar for the first ball: the climb outruns the crumbling after a gem
    gem.宝石 = 5;
    gem.外围检测距离 = 1.5f;  // a gem comes to the ball from the ring it is on or the next one
    gem.内围检测距离 = 0.5f;
    gem.是否自动吸附 = true;
    gem.吸附速度 = 0.15f;
    gem.m_消失音效片段 = sounds::pickup();
    g.m_宝石模板 = &gem;
}

void 塔身(World& w, 主逻辑& g) {
    g.m_层高 = tower_plates::kLayerHeight;
    // The column's own spin sits on an object above the tower root, so that the root turns only by
    // the player's drag and a short tap measures no turn it did not make.
    SceneObject& spin = w.createObject("柱子自旋转");
    g.m_柱子自旋转 = &spin.addComponent<自旋转>();
    SceneObject& tower = w.createObject("大圆柱", &spin);
    g.m_大圆柱 = &tower;
    auto& panes = tower.addComponent<玻璃托板>();
    panes.m_顶面偏移 = tower_plates::kTopAbovePlate;
    panes.m_球半径 = tower_plates::kBallRadius;
    g.m_玻璃托板 = panes;

    SceneObject& column = w.createObject("圆柱体", &tower);
    column.transform().setLocalPosition(Vec3(0, g.m_层偏移 + 3 * g.m_层高, 0));
    column.transform().setLocalScale(Vec3(0.7f, float(g.m_总层数 + 8) * -2.857143f, 0.7f));
    g.m_圆柱体 = &column;
    // The mesh spans one layer's worth above the column's origin; the negative y scale turns it
    // downwards, so the column hangs from the top of the tower.
    SceneObject& columnMesh = w.createObject("圆柱网格", &column);
    columnMesh.transform().setLocalPosition(Vec3(0, kColumnMeshHeight * 0.5f, 0));
    auto& r = columnMesh.addComponent<MeshRenderer>();
    r.mesh = meshes::cylinder(kColumnMeshRadius, kColumnMeshHeight, 32);
    r.material = g.m_柱子材质;

    SceneObject& marker = w.createObject(场景物体::层板指示位);
    marker.transform().setPosition(Vec3(0, g.m_层偏移, 0));
    auto& snow = w.createObject("下雪", &marker).addComponent<ParticleSystem>();
    snow.transform().setLocalPosition(Vec3(0, 4, 0));
    snow.rate = 40;
    snow.lifetime = 5;
    snow.startSpeed = 0.4f;
    snow.gravity = 0.3f;
    snow.size = 0.04f;
    g.m_下雪特效 = &snow;
}

AudioSource& 声源(World& w, SceneObject& parent, const char* name, std::shared_ptr<AudioClip> clip) {
    auto& a = w.createObject(name, &parent).addComponent<AudioSource>();
    a.clip = std::move(clip);
    return a;
}

void 声音(World& w, 主逻辑& g) {
    SceneObject& root = w.createObject("塔声音");
    g.m_层板破碎声音 = &声源(w, root, "层板破碎声音", sounds::plateBreak());
    g.m_穿过层板声音 = &声源(w, root, "穿过层板声音", sounds::passThrough());
    auto& music = 声源(w, root, "背景音乐音源", sounds::music(0));
    music.loop = true;
    g.m_背景音乐音源 = &music;
    for (int i = 0; i < 3; ++i) g.m_背景音乐列表.push_back(sounds::music(i));
}

void 文本(World& w, 场景上下文& s) {
    主逻辑& g = s.game;
    Text& hint = ui_factory::text(w, &s.canvas, "新手提示", "点击屏幕，小球向上跳过缺口；别碰带条纹的层板",
                                  {0.5f, 0.3f}, {0, 0}, {960, 120}, 44);
    ui_factory::localise(hint, "新手提示");
    hint.object().addComponent<Image>().color = {0.02f, 0.03f, 0.08f, 0.7f};  // reads against the plates
    hint.object().setActive(false);
    g.m_提示文本 = &hint.object();
    g.m_当前破碎速度 =
        &ui_factory::text(w, &s.canvas, "破碎速度", "", {1, 1}, {-150, -170}, {260, 50}, 30, {1, 1, 1, 0.7f});
    g.m_当前FPS显示 = &w.createObject("FPS显示", &s.canvas).addComponent<FPS显示>();
}
}  // namespace

void buildTowerContent(场景上下文& s) {
    World& w = s.world;
    主逻辑& g = s.game;
    材质(g);
    // Pale, see-through and lit a little from within, so the panes read as glass over the gap on
    // every theme; the themes leave it alone.
    auto glass = std::make_shared<Material>("玻璃", kGlassLook);
    glass->emission = kGlassGlow;
    const tower_plates::材质组 m{g.m_普通层板材质, g.m_固定陷阱层板材质, g.m_移动陷阱层板材质, glass};
    其他模板(w, g, m);
    注册模板(w, g, m);
    塔身(w, g);
    声音(w, g);
    文本(w, s);
}
