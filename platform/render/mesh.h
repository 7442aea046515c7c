// platform/render/mesh.h
// A triangle mesh built in code: positions, normals, optional vertex colours and indices. Shared by renderers
// and colliders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;      // per-vertex tint times the material colour; empty: white
    std::vector<uint32_t> indices;  // three per triangle
    uint32_t m_gpuVersion = 0;      // bumped when the data changes, for the renderer's cache
};
