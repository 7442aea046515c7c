// The atmosphere's part of the main scene: the ramps that can cross-fade the key light with a cool
// night light, the backdrop wall behind the tower whose material the colour themes repaint, the
// hazard's striped look, and the settings-tab button that draws a new colour theme.
#include "atmosphere/ramp.h"
#include "content/meshes.h"
#include "content/scene_parts.h"
#include "content/ui_factory.h"
#include "game/controller.h"
#include "game/scene_names.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"
#include "tower/plate.h"
#include "ui/tab_manager.h"

namespace {
constexpr float kDayIntensity = 1.35f;                // the key light's normal intensity
constexpr Color kNightColour{0.32f, 0.38f, 0.6f, 1};  // a cool moonlight for the second ramp
constexpr Color kBackdrop{0.2f, 0.23f, 0.4f, 1};      // a deep blue under the sky's gradient
constexpr float kBackdropDistance = 13.0f;            // along the camera's view, inside the fog's reach
constexpr Vec3 kBackdropSize{40, 40, 0.05f};          // wider and taller than the view at that distance
constexpr const char* kSettingsPage = "设置面板";     // the control panel's settings tab
constexpr Vec2 kButtonPlace{0, -263};                 // the settings tab's row over the link row
constexpr float kButtonWords = 44;                    // the size of the words of the tab's other rows
constexpr Vec2 kButtonSize{500, 76};
constexpr Color kButtonColour{0.25f, 0.3f, 0.45f, 1};        // the tabs' colour
constexpr float kHazardRadius = 3.0f, kHazardHeight = 1.0f;  // the hazard body's size, as its collider

渐变参数控制器& ramp(SceneObject& on, Light& light, float value, float max) {
    auto& r = on.addComponent<渐变参数控制器>();
    r.m_当前值 = value;
    r.m_最小值 = 0;
    r.m_最大值 = max;
    r.m_关联灯光 = light;
    return r;
}

// The key light leads; the night light waits dark until a cross-fade raises it.
void lightRamps(场景上下文& s) {
    Light& day = *s.game.m_主光源1;
    s.game.m_主光源列表.emplace_back(&ramp(day.object(), day, kDayIntensity, kDayIntensity));
    SceneObject& nightObject = s.world.createObject("主光源2");
    nightObject.transform().setLocalEulerAngles(Vec3(35, 40, 0));
    auto& night = nightObject.addComponent<Light>();
    night.type = Light::Type::Directional;
    night.color = kNightColour;
    night.intensity = 0;
    s.game.m_主光源列表.emplace_back(&ramp(nightObject, night, 0, kDayIntensity));
}

// The wall behind the tower, square across the camera's view, so it climbs with the ball and always
// fills the picture behind the tower. The camera clears the view with it as lit rather than
// drawing it: the themes repaint its material, and the lights and fog act on it as on a plate.
void backdrop(场景上下文& s) {
    s.game.m_背景板材质 = std::make_shared<Material>("背景板", kBackdrop);
    auto* cam = s.game.m_主摄像机->getComponent<Camera>();
    if (!cam) {
        s.world.log().error("atmosphere: the scene has no camera to hang the backdrop on");
        return;
    }
    cam->backdrop = s.game.m_背景板材质;
    cam->backdropDistance = kBackdropDistance - kBackdropSize.z * 0.5f;  // its face towards the camera
    cam->backdropHalfSize = Vec2(kBackdropSize.x, kBackdropSize.y) * 0.5f;
}

// The hazard wears the traps' stripes over the trap colour, which every theme keeps apart from the
// plain plates: whatever the theme, it reads as the thing that ends a run. Its collider keeps the
// plain cylinder.
void hazardLook(场景上下文& s) {
    SceneObject* body = s.game.m_深渊 ? s.game.m_深渊->object().findChild(场景物体::深渊体) : nullptr;
    auto* r = body ? body->getComponent<MeshRenderer>() : nullptr;
    if (!r) {
        s.world.log().error("atmosphere: the scene has no hazard body to stripe");
        return;
    }
    r->mesh = meshes::trapWedge(0, 360, 0, kHazardRadius, kHazardHeight);
}

void themeButton(场景上下文& s) {
    SceneObject* parent = &s.canvas;
    for (const auto& page : s.game.m_控制面板切换管理->m_切换UIE列表)
        if (page->object().name() == kSettingsPage) parent = &page->object();
    Button& b = ui_factory::button(s.world, parent, "随机颜色按钮", "随机颜色", {0.5f, 0.5f}, kButtonPlace,
                                   kButtonSize, kButtonColour);
    ui_factory::localise(ui_factory::labelOf(b), "随机颜色");
    ui_factory::labelOf(b).fontSize = kButtonWords;
    b.onClick.addListener([] {
        if (auto* g = 主逻辑::m_唯一实例.get()) g->随机颜色();
    });
}
}  // namespace

void buildAtmosphereContent(场景上下文& s) {
    lightRamps(s);
    backdrop(s);
    hazardLook(s);
    themeButton(s);
}
