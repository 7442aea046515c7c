// platform/render/camera.h
// A perspective camera looking along its object's +z.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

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
};
