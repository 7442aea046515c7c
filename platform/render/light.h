// platform/render/light.h
// A light: directional or point, with colour, intensity and an enabled flag.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class Light : public Component {
public:
    static constexpr Registry kRegistry = Registry::Light;
    enum class Type { Directional, Point };
    Type type = Type::Directional;
    Color color{};
    float intensity = 1.0f;
    float range = 10.0f;  // point lights: distance of full fall-off
    bool enabled = true;
};
