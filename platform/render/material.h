// platform/render/material.h
// A material: the colour a mesh is drawn with. Materials are shared assets: every renderer that
// holds the same material changes colour with it.
#pragma once

#include <string>

#include "platform/core/math.h"

class Material {
public:
    Material() = default;
    explicit Material(std::string givenName, Color givenColor = {})
        : name(std::move(givenName)), color(givenColor) {}
    std::string name;            // for logs and debugging
    Color color{};               // base colour
    Color emission{0, 0, 0, 0};  // added light, for glowing things
    bool unlit = false;          // drawn without lighting (effects)
};
