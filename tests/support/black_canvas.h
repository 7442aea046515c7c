// tests/support/black_canvas.h
// The window tests' own scenes start alike: a camera looking on a plain black background, with no
// sky, and a canvas the size of the reference screen for the UI under test.
#pragma once

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

// Makes the camera and the canvas; returns the canvas, the parent of the scene's UI.
inline SceneObject& blackCanvas(World& world) {
    SceneObject& cam = world.createObject("camera");
    cam.transform().setLocalPosition({0, 0, -5});
    auto& c = cam.addComponent<Camera>();
    c.background = {0, 0, 0, 1};
    c.sky = false;
    SceneObject& root = world.createObject("canvas");
    root.addComponent<RectTransform>().size = {RectTransform::kCanvasWidth, RectTransform::kCanvasHeight};
    return root;
}
