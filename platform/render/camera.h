// platform/render/camera.h
// A perspective camera looking along its object's +z.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

class Material;

class Camera : public Component {
public:
    static constexpr Registry kRegistry = Registry::Camera;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200.0f;
    Color background{0.1f, 0.1f, 0.15f, 1};
    // A soft gradient around the background colour behind the scene. A scene whose own backdrop
    // fills the whole view turns it off: the gradient would be hidden, yet still cost a full-screen
    // pass on a software rasteriser.
    bool sky = true;
    // A lit wall across the view behind the scene, in this material: the view is cleared with the
    // colour the wall would be drawn with (lights, exposure and fog as on any surface), so it is
    // never shaded pixel by pixel. Set, it stands in for the sky gradient. Its colour is read each
    // frame, so whoever repaints the material repaints the wall.
    std::shared_ptr<Material> backdrop;
    float backdropDistance = 13.0f;       // the wall's plane along the view, in the camera's own units
    Vec2 backdropHalfSize{20.0f, 20.0f};  // its half width and height there: its corners are lit
};
