// Stand-in until the generated meshes land: empty meshes.
#include "content/meshes.h"

#include "platform/render/mesh.h"

namespace meshes {
std::shared_ptr<Mesh> wedge(float, float, float, float, float) { return std::make_shared<Mesh>(); }
std::shared_ptr<Mesh> cylinder(float, float, int) { return std::make_shared<Mesh>(); }
std::shared_ptr<Mesh> sphere(float, int, int) { return std::make_shared<Mesh>(); }
std::shared_ptr<Mesh> box(float, float, float) { return std::make_shared<Mesh>(); }
std::shared_ptr<Mesh> gem(float) { return std::make_shared<Mesh>(); }
}  // namespace meshes
