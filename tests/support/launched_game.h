// tests/support/launched_game.h
// The real main scene as a launch leaves it after its first frame, driven the way a player drives
// it: taps on the places where controls show, and the states a player reaches by them. One object
// per case, so that every case starts from launch.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/scene_parts.h"
#include "game/controller.h"
#include "game/scene_names.h"
#include "launch/analytics_setup.h"
#include "platform/core/world.h"
#include "platform/services/asset_folder.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_layout.h"

// The real main scene after its first frame, one per case, so that every case starts from launch.
class LaunchedGame {
public:
    LaunchedGame() {
        主逻辑::m_唯一实例.reset();
        world = std::make_unique<World>();
        world->setStore(std::make_unique<MemoryStore>());
        world->setService(std::make_unique<AssetFolder>(TOWERHOP_SOURCE_ASSETS));
        installAnalytics(*world);
        registerScenes(*world);
        world->loadScene("main");
        step();
        g = 主逻辑::m_唯一实例.get();
    }
    ~LaunchedGame() {
        world.reset();
        主逻辑::m_唯一实例.reset();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world->step(0.02f);
    }
    template <class T>
    T& named(const char* name) {
        return *world->find(name)->getComponent<T>();
    }

    std::vector<UiPlaced> placed() {
        return UiLayout::visible(*world, {float(world->screen().width()), float(world->screen().height())});
    }
    // A tap at the centre of the named control, as a finger gives it: press, a few frames, release.
    void tapControl(const std::string& name, int holdFrames = 1) {
        const auto p = placed();
        const UiPlaced* c = UiLayout::find(p, name);
        ASSERT_NE(c, nullptr) << name << " is not on the screen";
        tapAt(c->rect.centre(), holdFrames);
    }
    void tapAt(Vec2 at, int holdFrames = 1) {
        world->input().press(at);
        step(holdFrames);
        world->input().release();
        step(2);
    }
    bool shown(const char* name) {
        SceneObject* o = world->find(name);
        return o && o->getComponent<UIElement>()->isShown();
    }
    // Counts every click and toggle change of the scene's controls.
    void countControls() {
        world->forEachObject([&](SceneObject& o) {
            const std::string name = o.name();
            if (auto* b = o.getComponent<Button>()) b->onClick.addListener([this, name] { ++fired[name]; });
            if (auto* t = o.getComponent<Toggle>())
                t->onValueChanged.addListener([this, name](bool) { ++fired[name]; });
        });
    }
    void reach(const std::string& state) {
        const std::map<std::string, std::function<void()>> ways{
            {"menu", [] {}},
            {"settings", [&] { tapControl(场景物体::设置标签); }},
            {"shop", [&] { tapControl(场景物体::商店标签); }},
            {"running", [&] { tapControl(场景物体::开始游戏按钮); }},
            {"failed", [&] { startAndFail(); }},
            {"continued",
             [&] {
                 startAndFail();
                 tapControl("继续游戏按钮");
             }},
            {"advertisement",
             [&] {
                 startAndFail();
                 tapControl("看广告按钮");
             }},
            {"paused",
             [&] {
                 tapControl(场景物体::开始游戏按钮);
                 tapControl("暂停按钮");
             }},
        };
        ways.at(state)();
        step(20);  // every show animation is over
    }
    void startAndFail() {
        tapControl(场景物体::开始游戏按钮);
        step(5);
        g->失败表现();
        step(20);
    }
    std::unique_ptr<World> world;
    主逻辑* g = nullptr;
    std::map<std::string, int> fired;
};
