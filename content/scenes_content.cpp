// The scene manager, the frame-rate display's text and the camera anchor of the main scene, and
// the start-up scene "logotest" that the manager loads beside it.
#include "content/scene_parts.h"
#include "content/ui_factory.h"
#include "game/controller.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/camera_anchor.h"
#include "scenes/fps_display.h"
#include "scenes/logo_fade.h"
#include "scenes/scene_manager.h"

namespace {
// Small and dim in the bottom left corner, clear of the HUD and of the menu's buttons.
constexpr Vec2 kFpsAnchor{0, 0};
constexpr Vec2 kFpsPosition{90, 36};  // reference units from the corner to the text's centre
constexpr Vec2 kFpsSize{160, 48};
constexpr float kFpsFontSize = 30;
constexpr Color kFpsColour{1, 0.35f, 0.3f, 0.8f};

void frameRateText(场景上下文& s) {
    Text& t = ui_factory::text(s.world, &s.canvas, "FPS显示文本", "", kFpsAnchor, kFpsPosition, kFpsSize,
                               kFpsFontSize, kFpsColour);
    t.align = Text::Align::Left;
    s.game.m_当前FPS显示->m_FPS显示文本 = t;
}

void cameraAnchor(场景上下文& s) {
    s.game.m_当前主摄像机控制 = s.game.m_主摄像机->addComponent<主摄像机控制>();
}
}  // namespace

void buildScenesContent(场景上下文& s) {
    s.world.createObject("场景管理器").addComponent<场景管理器>();
    frameRateText(s);
    cameraAnchor(s);
}

void buildLogoScene(World& w) {
    SceneObject& root = ui_factory::rect(w, nullptr, "logotest", {0.5f, 0.5f}, {0, 0},
                                         {RectTransform::kCanvasWidth, RectTransform::kCanvasHeight});
    Text& logo = ui_factory::text(w, &root, "标志", "towerhop", {0.5f, 0.82f}, {0, 0}, {900, 160}, 110,
                                  {1, 1, 1, 0.9f});
    ui_factory::localise(logo, "游戏名");
    root.addComponent<标志淡出>().m_标志文本 = logo;
}
