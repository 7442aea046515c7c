// platform/render/mesh_renderer.h
// Draws a mesh with a material at its object's transform.
#pragma once

#include <memory>

#include "platform/core/component.h"

class Mesh;
class Material;

class MeshRenderer : public Component {
public:
    static constexpr Registry kRegistry = Registry::MeshRenderer;  // the renderer finds it by this list
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    bool enabled = true;       // drawn while set and the object is active
    bool castsShadow = false;  // drops a soft contact shadow on what lies below it (the ball)
    // With castsShadow: the world height of the ground it cannot pass, such as a floor it stands on
    // that is seen through. Its shadow falls on nothing below it.
    static constexpr float kNoShadowFloor = -1e30f;
    float shadowFloor = kNoShadowFloor;
};
