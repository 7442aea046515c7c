// platform/ui/text3d.h
// Text drawn in the 3D world at its object's position, facing the camera.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

class Text3D : public Component {
public:
    static constexpr Registry kRegistry = Registry::Text3D;
    std::string text;
    float size = 0.3f;  // world units of a line's height
    Color color{1, 1, 1, 1};
};
