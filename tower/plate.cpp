#include "tower/plate.h"

#include <cmath>
#include <vector>

#include "ball/ball.h"
#include "game/controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

void 层控制::onStart() {
    if (m_临时层板) return;
    主逻辑& g = *主逻辑::m_唯一实例;
    if (g.m_层板已初始化) {
        g.m_生成层板列表.emplace_back(this);
        object().setActive(false);
        return;
    }
    登记模板(g);
}

void 层控制::登记模板(主逻辑& g) {
    switch (m_当前层难度) {
        case 层难度::简单:
            g.m_简单层板列表.emplace_back(this);
            break;
        case 层难度::普通:
            g.m_普通层板列表.emplace_back(this);
            break;
        case 层难度::中等:
            g.m_中等层板列表.emplace_back(this);
            break;
        case 层难度::较难:
            g.m_较难层板列表.emplace_back(this);
            break;
        default:
            break;
    }
}

void 层控制::破碎() {
    主逻辑& g = *主逻辑::m_唯一实例;
    if (!g.暂停) 破碎声音(g);
    object().setParent(nullptr, true);
    if (auto* box = object().getComponent<BoxCollider>()) box->setEnabled(false);
    散落();
    world().destroy(object(), kDebrisSeconds);
    连击反馈(g);
    g.m_掉落中 = true;
    if (g.m_连续破坏层板 >= 2) g.m_当前小球控制->m_高能特效->setActive(true);
}

// The break sounds quieter the farther the plate is from the ball, and now and then shakes the
// camera by as much as it sounds.
void 层控制::破碎声音(主逻辑& g) {
    const float r = random().range(0.0f, 1.0f);
    AudioSource& sound = *g.m_层板破碎声音;
    sound.setPitch(random().range(0.3f, 1.3f));
    const float yPlate = transform().position().y;
    const float yBall = g.m_当前小球控制->transform().position().y;
    sound.setVolume(std::fabs(yPlate - yBall) / -5.0f + 1.0f);
    sound.play();
    if (r < 0.2f) {
        g.m_震动倒计时 = 0.5f;
        g.m_震动幅度 = sound.volume();
    }
}

// Every collider becomes a body of its own, pushed along its own downward axis and spun. An object
// that already has a body (two colliders on one object) pushes that body once per collider.
void 层控制::散落() {
    // Apart, each piece shows the ends it left out while it pressed against its neighbours.
    std::vector<MeshRenderer*> looks;
    object().getComponentsInChildren(looks, true);
    for (MeshRenderer* r : looks)
        if (r->mesh && r->mesh->standalone) r->mesh = r->mesh->standalone;
    std::vector<Collider*> colliders;
    object().getComponentsInChildren(colliders, false);
    for (Collider* c : colliders) {
        SceneObject& o = c->object();
        Rigidbody* body = o.getComponent<Rigidbody>();
        if (!body) {
            body = &o.addComponent<Rigidbody>();
            // Debris meets nothing, as the pieces of a standing plate already drift: a plate broken
            // the moment it is made (the first crossing's) would otherwise pile its pieces into one
            // another, pushed apart from their first step, at the cost of a frame's budget.
            body->detectCollisions = false;
        }
        body->useGravity = false;
        body->drag = 0.0f;
        body->angularDrag = 0.1f;
        body->addRelativeForce(Vec3(0, random().range(-105.0f, -300.0f), 0));
        body->addRelativeTorque(Vec3(0, 0, random().range(-2.0f, 2.0f)));
    }
}

void 层控制::连击反馈(主逻辑& g) {
    const int s = g.m_连续破坏层板;
    if (s < 1) return;
    const float pitch = 1.0f + 0.1f * float(s);
    g.m_穿过层板声音->setPitch(pitch);
    AudioSource& bounce = *g.m_当前小球控制->m_小球弹跳声音;
    bounce.setPitch(pitch);
    bounce.play();
}
