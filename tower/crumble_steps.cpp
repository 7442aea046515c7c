#include <algorithm>
#include <string>

#include "game/controller.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/screen.h"
#include "platform/render/particle_system.h"
#include "scenes/fps_display.h"
#include "tower/crumble_steps.h"
#include "tower/plate.h"
#include "tower/tower_build.h"

namespace {
constexpr double kSlowFps = 45.0;  // at or below this rate a phone-sized screen renders smaller

// A temporary plate high above the ball that breaks at once: the tower's top shedding plates.
void 临时层板(主逻辑& g, const char* name, float layer) {
    层控制* t = tower_build::随机模板(g, g.m_简单层板列表, "m_简单层板列表");
    if (!t) return;
    层控制& plate = g.world().clone(*t, g.m_大圆柱.get(), true);
    plate.object().setName(name);
    plate.m_临时层板 = true;
    g.放置到层(plate.object(), layer);
    plate.transform().setLocalEulerAngles(Vec3(0, 20.0f * g.random().range(-9.0f, 9.0f), 0));
    plate.破碎();
}
}  // namespace

namespace tower_crumble {
void 显示窗口(主逻辑& g) {
    const int count = int(g.m_生成层板列表.size());
    for (int k = 1; k <= kWindow && count - k >= 0; ++k)
        if (SceneObject* o = g.m_生成层板列表[size_t(count - k)].ownerObject()) o->setActive(true);
}

void 自适应分辨率(主逻辑& g) {
    const auto fps = [&] { return g.m_当前FPS显示->m_FPS; };
    const auto width = [&] { return g.screen().width(); };
    if (fps() <= kSlowFps && width() >= 1000 && width() <= 1200) g.设置分辨率(720);
    if (fps() <= kSlowFps && width() >= 700 && width() <= 1000) g.设置分辨率(480);
}

void 切换下雪(主逻辑& g) {
    ParticleSystem& snow = *g.m_下雪特效;
    if (snow.isStopped()) {
        snow.play();
    } else {
        snow.stop();
    }
}

void 首次越过(主逻辑& g) {
    显示通知(g);
    临时层板(g, "22222222222222222222222222222222222a", 867.0f);
    临时层板(g, "22222222222222222222222222222222222b", 865.0f);
    g.m_安全保护 = false;
}

void 破碎最低层(主逻辑& g) {
    auto& plates = g.m_生成层板列表;
    const size_t lowest = plates.size() - 2;
    // A plate the ball smashed earlier may be gone already; it leaves the list all the same.
    if (层控制* p = plates[lowest].get()) p->破碎();
    auto& decorations = g.m_生成层板装饰物列表;
    // Gone for good rather than hidden: a hidden decoration would stay a live object for the rest
    // of the launch, a few dozen more with every run.
    if (!decorations.empty()) {
        if (SceneObject* d = decorations.back().get()) g.world().destroy(*d);
    }
    plates.erase(plates.begin() + std::ptrdiff_t(lowest));
    if (!decorations.empty()) decorations.pop_back();
    const float height = float(-int(plates.size()) - 5) * kColumnPerLayer;
    g.m_圆柱体->transform().setLocalScale(Vec3(0.7f, height, 0.7f));
}
}  // namespace tower_crumble
