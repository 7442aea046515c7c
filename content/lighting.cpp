// The main scene's lights and atmosphere: a warm key light from above and in front of the tower, a
// point light riding with the ball and two more beside it for the dark phases, a cool ambient and a
// distance fog matching the camera's background so far plates fade out instead of ending sharply.
#include "ball/ball.h"
#include "content/scene_parts.h"
#include "game/controller.h"
#include "platform/core/world.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace {
constexpr float kMainIntensity = 1.35f;               // the level start's value, so the menu looks the same
constexpr Color kSunColour{0.6f, 0.57f, 0.52f, 1};    // times the game's 1.35: a warm, unclipped key
constexpr Color kBallGlow{0.12f, 0.094f, 0.042f, 1};  // warm, and short of white even at 15
constexpr Color kAmbient{0.27f, 0.29f, 0.38f, 1};
constexpr Color kFogColour{0.12f, 0.14f, 0.24f, 1};  // the camera background's middle tone

Light& light(World& w, SceneObject* parent, const char* name, Light::Type type, Color colour,
             float intensity) {
    auto& l = w.createObject(name, parent).addComponent<Light>();
    l.type = type;
    l.color = colour;
    l.intensity = intensity;
    return l;
}

void mainLight(场景上下文& s) {
    // Over the camera's shoulder and from the upper right: plate tops catch the light, sides shade.
    Light& sun = light(s.world, nullptr, "主光源1", Light::Type::Directional, kSunColour, kMainIntensity);
    sun.object().transform().setLocalEulerAngles(Vec3(50, -30, 0));
    s.game.m_主光源1 = sun;
}

// Ball lights follow the ball; the game keeps them dark until a dark phase or a skin change.
void ballLights(场景上下文& s) {
    SceneObject* ball = s.game.m_当前小球控制 ? &s.game.m_当前小球控制->object() : nullptr;
    struct Place {
        const char* name;
        Vec3 offset;
        Ref<Light>* field;
    };
    const Place places[] = {{"球光源", {0, 0.55f, -0.45f}, &s.game.m_球光源},
                            {"球光源2", {-0.9f, 0.3f, 0.1f}, &s.game.m_球光源2},
                            {"球光源3", {0.9f, 0.3f, 0.1f}, &s.game.m_球光源3}};
    for (const Place& p : places) {
        Light& l = light(s.world, ball, p.name, Light::Type::Point, kBallGlow, 0.0f);
        l.range = 2.2f;
        l.object().transform().setLocalPosition(p.offset);
        *p.field = l;
    }
}

void atmosphere(World& w) {
    RenderSettings& rs = w.renderSettings();
    rs.ambientLight = kAmbient;
    rs.fog = true;
    rs.fogColor = kFogColour;
    rs.fogStartDistance = 3.0f;
    rs.fogEndDistance = 16.0f;
}
}  // namespace

void buildLighting(场景上下文& s) {
    mainLight(s);
    ballLights(s);
    atmosphere(s.world);
}
