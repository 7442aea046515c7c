// content/scene_parts.h
// The main scene is built in parts, one per subsystem, each wiring its objects into the controller.
// The controller's object is built first and woken last, once every reference is set.
#pragma once

class World;
class SceneObject;
class 主逻辑;

struct 场景上下文 {
    World& world;
    主逻辑& game;         // the controller, fields to be filled
    SceneObject& canvas;  // root of the UI, 1080 x 1920 reference units
};

void buildUiContent(
    场景上下文& s);  // texts, panels, tabs, notices, settings, analytics (content/ui_content.cpp)
void buildTowerContent(
    场景上下文& s);  // templates, tower root, column, hazard, gems (content/tower_content.cpp)
void buildRunContent(场景上下文& s);  // ball, camera, HUD, overlay, failure panel (content/run_content.cpp)
void buildLighting(场景上下文& s);    // main light, ball lights, ambient and fog (content/lighting.cpp)
void buildWinPanel(场景上下文& s);    // the panel a level won shows (content/win_panel.cpp)

void buildAtmosphereContent(场景上下文& s);  // light ramps, background plate, colour theme control
void buildShopContent(场景上下文& s);        // shop panel, items, ball skins (content/shop_content.cpp)
void buildRewardsContent(场景上下文& s);     // timed gift, achievements, coin flight
void buildScenesContent(场景上下文& s);      // scene manager, frame-rate display
void buildLogoScene(World& w);               // the start-up scene loaded on top of the main one

// Registers every scene by name ("main", "logotest").
void registerScenes(World& w);
