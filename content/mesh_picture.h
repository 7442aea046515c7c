// content/mesh_picture.h
// A small software rasteriser for pictures of meshes made at start-up: the shop's skin icons, drawn
// from the very meshes the ball wears. The mesh is seen from the front and a little above, lit from
// the upper left, fitted to the picture; uncovered pixels are clear.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Mesh;
class Material;
class Sprite;

namespace mesh_picture {
struct Picture {
    int size = 0;                 // width and height, pixels
    std::vector<uint8_t> pixels;  // RGBA, row by row from the top; alpha 0 where the mesh is not
};

[[nodiscard]] Picture paint(const Mesh& mesh, const Material& material, int size);
// The same picture as a sprite for an image, painted when first wanted (Sprite::paintNow); the
// mesh and material are shared with the skin, so the icon shows the skin as it is when painted.
[[nodiscard]] std::shared_ptr<Sprite> icon(std::string name, std::shared_ptr<const Mesh> mesh,
                                           std::shared_ptr<const Material> material, int size);
}  // namespace mesh_picture
