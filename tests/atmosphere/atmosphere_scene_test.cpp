// The main scene's atmosphere: the light ramps, the camera clearing behind the tower with the
// theme's backdrop material, and the settings-tab button that draws a new colour theme.
#include <gtest/gtest.h>

#include "launch/analytics_setup.h"
#include "atmosphere/ramp.h"
#include "content/scene_parts.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_element.h"
#include "support/world_fixture.h"
#include "ui/tab_manager.h"

namespace {
// Loads the main scene and steps one frame, so the tests read the controller as that first frame
// leaves it.
class AtmosphereScene : public WorldFixture {
protected:
    AtmosphereScene() {
        installAnalytics(*world);
        registerScenes(*world);
        world->loadScene("main");
        step();
        // Taken from the controller's static instance; null if the scene brought up none, so each
        // test asserts it before use.
        g = 主逻辑::m_唯一实例.get();
    }
    主逻辑* g = nullptr;
};
}  // namespace

TEST_F(AtmosphereScene, RampsLeadWithTheMainLightAndTheCameraClearsWithTheBackdrop) {
    ASSERT_NE(g, nullptr);
    // The order matters: index 0 has to be the main light's ramp, its current value equal to that
    // light's intensity, and index 1 the second light, starting at zero.
    ASSERT_EQ(g->m_主光源列表.size(), 2u);
    EXPECT_EQ(g->m_主光源列表[0]->m_关联灯光, g->m_主光源1);
    EXPECT_EQ(g->m_主光源列表[0]->m_当前值, g->m_主光源1->intensity);
    EXPECT_NE(g->m_主光源列表[1]->m_关联灯光.get(), nullptr);
    EXPECT_EQ(g->m_主光源列表[1]->m_关联灯光->intensity, 0.0f) << "the night light waits dark";

    ASSERT_NE(g->m_背景板材质, nullptr);
    const Camera* cam = g->m_主摄像机->getComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    // This compares pointers, not colours: the camera must hold the very material the controller
    // holds.
    EXPECT_EQ(cam->backdrop, g->m_背景板材质)
        << "the camera clears behind the tower with the themed backdrop";
}

TEST_F(AtmosphereScene, TheSettingsTabButtonRepaintsTheTheme) {
    ASSERT_NE(g, nullptr);
    g->m_控制面板切换管理->切换到指定面板(1);
    step(20);
    SceneObject* o = world->find("随机颜色按钮");
    ASSERT_NE(o, nullptr) << "shown with the settings tab";
    // Kept as a copy, so the old colour survives the repaint for the comparison.
    const Color before = g->m_普通层板材质->color;
    o->getComponent<Button>()->click();
    EXPECT_NE(g->m_普通层板材质->color, before);
    // One click must keep two pairs in step: fog with backdrop, and column with plain plate.
    EXPECT_EQ(world->renderSettings().fogColor, g->m_背景板材质->color);
    EXPECT_EQ(g->m_柱子材质->color, g->m_普通层板材质->color);
}
