/*
 * Assembles the main scene by passing one context through builders in a fixed order, since later
 * ones read objects that earlier ones stored in the controller.
 */
#include "content/level_table.h"
#include "content/scene_parts.h"
#include "content/ui_factory.h"
#include "game/controller.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace {
void buildMainScene(World& w) {
    SceneObject& root = w.createObject("主逻辑");
    auto& game = root.addComponent<主逻辑>();
    SceneObject& canvas = ui_factory::rect(w, nullptr, "Canvas", {0.5f, 0.5f}, {0, 0},
                                           {RectTransform::kCanvasWidth, RectTransform::kCanvasHeight});
    场景上下文 s{w, game, canvas};
    buildTowerContent(s);
    level_table::放入(game);  // the scene's own levels, ahead of the generated ones
    buildRunContent(s);
    buildWinPanel(s);
    // Must run before buildAtmosphereContent, which dereferences the key light stored here in
    // m_主光源1.
    buildLighting(s);
    buildUiContent(s);
    buildAtmosphereContent(s);
    buildShopContent(s);
    // Without a control panel set by now, the gift row would hang from the canvas itself.
    buildRewardsContent(s);
    buildScenesContent(s);
}
}  // namespace

void registerScenes(World& w) {
    w.registerScene("main", buildMainScene);
    w.registerScene("logotest", buildLogoScene);
}
