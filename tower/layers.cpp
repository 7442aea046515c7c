// The tower's layers: every clone of a level build, from the start plate at the top to the hazard
// below the end plate. The order of clones and random draws is the order of the build's steps.
#include <algorithm>
#include <cmath>

#include "ball/ball.h"
#include "ball/gem.h"
#include "game/controller.h"
#include "game/scene_names.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "tower/difficulty.h"
#include "tower/plate.h"
#include "tower/plate_part.h"
#include "tower/tower_build.h"

namespace {
constexpr int kEasyFromBottom = 99;  // the lowest layers of the first group come from easy templates
constexpr int kGemCounterStart = 895;

SceneObject& 克隆到塔(主逻辑& g, const SceneObject& source, float layer) {
    SceneObject& copy = g.world().clone(source, g.m_大圆柱.get(), true);
    g.放置到层(copy, layer);
    return copy;
}

void 设置朝向(SceneObject& o, float yDegrees) {
    o.transform().setLocalEulerAngles(Vec3(0, yDegrees, 0));
}

SceneObject& 装饰(主逻辑& g, float layer, float yDegrees) {
    SceneObject& d = 克隆到塔(g, *g.m_柱子装饰物, layer);
    设置朝向(d, yDegrees);
    g.m_生成层板装饰物列表.emplace_back(&d);
    return d;
}

void 宝石(主逻辑& g, SceneObject& plate, int counter) {
    能量道具& gem = g.world().clone(*g.m_宝石模板, &plate, true);
    Transform& t = gem.transform();
    t.setLocalPosition(Vec3(-0.098f, 0.372f, -0.626f));
    t.setLocalScale(Vec3(2, 2, 2));
    t.setLocalEulerAngles(Vec3(90, 0, 0));
    gem.宝石 = tower_build::宝石价值(counter);
}

// The ball starts 1.5 units above the end plate's layer and drops onto whichever of the lowest
// plates is under it: a trap there would end the run on its first frame, before the player could
// tap. The traps of the plates within that drop turn into plain ground (same place, plain look,
// still), so the plates keep their gaps and the layers above come out as they would.
[[nodiscard]] bool 起步层(const 主逻辑& g, int layer, int lowest) {
    return lowest - layer < int(std::ceil(1.5f / g.m_层高));
}

void 起步层板(SceneObject& plate) {
    const MeshRenderer* plain = nullptr;
    for (const SceneObject* part : plate.children())
        if (part && part->tag() == 场景标签::层板) plain = part->getComponent<MeshRenderer>();
    for (SceneObject* part : plate.children()) {
        if (!part || part->tag() != 场景标签::层板陷阱) continue;
        part->setTag(场景标签::层板);
        auto* look = part->getComponent<MeshRenderer>();
        const auto* shape = part->getComponent<MeshCollider>();
        if (look && shape) look->mesh = shape->mesh;
        if (look && plain) look->material = plain->material;
        if (auto* swing = part->getComponent<层板组件>()) swing->m_旋转幅度 = 0;
    }
}

// The first group: decorations at the half layers, a gem on every tenth plate.
void 简单组(主逻辑& g, const 难度配置& r) {
    int counter = kGemCounterStart;
    for (int i = 0; i < r.m_简单数量; ++i) {
        const bool easy = i > r.m_简单数量 - (kEasyFromBottom + 1);
        const auto& list = easy ? g.m_简单层板列表 : g.m_普通层板列表;
        层控制* t = tower_build::随机模板(g, list, easy ? "m_简单层板列表" : "m_普通层板列表");
        if (!t) return;
        SceneObject& plate = 克隆到塔(g, t->object(), float(i + 1));
        if (起步层(g, i + 1, r.总数())) 起步层板(plate);
        设置朝向(plate, 20.0f * g.random().range(-9.0f, 9.0f));
        if ((i + 5) % 10 == 0) 宝石(g, plate, counter);
        SceneObject& d = 装饰(g, float(i) + 0.5f, 40.0f * float(i));
        if (i % 3 == 0) d.setActive(false);
        --counter;
    }
}

// The later groups: plates only, turned by whole steps of 20 degrees.
void 组(主逻辑& g, const std::vector<Ref<层控制>>& list, const char* name, int count, int firstLayer,
        int lowest) {
    for (int i = 0; i < count; ++i) {
        层控制* t = tower_build::随机模板(g, list, name);
        if (!t) return;
        SceneObject& plate = 克隆到塔(g, t->object(), float(firstLayer + i));
        if (起步层(g, firstLayer + i, lowest)) 起步层板(plate);
        设置朝向(plate, 20.0f * float(g.random().range(-9, 9)));
    }
}
}  // namespace

namespace tower_build {
int 宝石价值(int g) {
    return int(std::clamp(float(g) * 0.2f + 5.0f, 5.0f, 20.0f));
}

层控制* 随机模板(主逻辑& g, const std::vector<Ref<层控制>>& list, const char* name) {
    if (list.empty()) {
        g.log().error(std::string("开始关卡: ") + name + " is empty; the tower stops here");
        return nullptr;
    }
    return list[size_t(g.random().range(0, int(list.size())))].get();
}

void 建塔(主逻辑& g, const 难度配置& r) {
    SceneObject& start = 克隆到塔(g, g.m_初始层板->object(), 0.0f);
    设置朝向(start, 120.0f);
    装饰(g, 0.5f, 120.0f);
    简单组(g, r);
    const int a = r.m_简单数量, b = r.m_普通数量, c = r.m_中等数量;
    组(g, g.m_普通层板列表, "m_普通层板列表", b, a + 1, r.总数());
    组(g, g.m_中等层板列表, "m_中等层板列表", c, a + b + 1, r.总数());
    组(g, g.m_较难层板列表, "m_较难层板列表", r.m_较难数量, a + b + c + 1, r.总数());
    const int n = r.总数();
    SceneObject& end = 克隆到塔(g, g.m_结束层板->object(), float(n + 1));
    end.setParent(nullptr, true);
    SceneObject& last = 装饰(g, float(n + 1) + 0.5f, 120.0f);
    last.setActive(false);
}

void 放置小球(主逻辑& g, int 层数) {
    SceneObject& ball = g.m_当前小球控制->object();
    const Vec3 p = ball.transform().position();
    ball.transform().setPosition(Vec3(p.x, g.m_层偏移 - float(层数 + 1) * g.m_层高 + 1.5f, p.z));
    if (auto* body = ball.getComponent<Rigidbody>()) body->setVelocity(Vec3(0, 0, 0));
}

void 放置深渊与柱子(主逻辑& g, int 层数) {
    SceneObject& hazard = g.world().clone(g.m_深渊->object(), g.m_大圆柱.get(), true);
    g.m_当前深渊 = hazard.getComponent<层控制>();
    g.放置到层(hazard, float(层数 + 11));
    const float height = float(g.m_总层数 + 8) * -2.857143f;
    g.m_圆柱体->transform().setLocalScale(Vec3(0.7f, height, 0.7f));
}
}  // namespace tower_build
