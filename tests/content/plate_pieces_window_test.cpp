// A drawn plate segment cut into angular pieces, each in its parts, loses none of its picture to
// the renderer leaving out what it thinks hidden or facing away: in a real window, from eyes above,
// below, level with it, close, far and beside a plate that hides part of it, it covers exactly the
// pixels the same segment covers drawn whole with nothing left out, among the same neighbours.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/meshes.h"
#include "platform/app/window_app.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "support/virtual_display.h"

namespace fs = std::filesystem;

namespace {
constexpr int kSize = 320;                                       // the window, square
constexpr float kInner = 0.45f, kOuter = 1.95f, kThick = 0.06f;  // the game's ring
constexpr float kLayer = 0.52f;                                  // the height between two rings

Vec3 polar(float degrees, float r, float y) {
    const float a = glm::radians(degrees);
    return {r * std::sin(a), y, r * std::cos(a)};
}

// The same mesh with nothing the renderer could leave out: one part, no plane, filling nothing.
std::shared_ptr<Mesh> whole(const std::shared_ptr<Mesh>& m) {
    auto w = std::make_shared<Mesh>(*m);
    w->partStarts.clear();
    w->partPlanes.clear();
    w->solidSlice = {};
    w->solidRadius = 0;
    return w;
}

void place(World& w, const char* name, std::shared_ptr<Mesh> mesh, Color colour, float height) {
    SceneObject& o = w.createObject(name);
    o.transform().setLocalPosition({0, height, 0});
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = std::make_shared<Material>(name, colour);
    r.material->unlit = true;
}

// The segment under test (red), the ring above with a gap over part of it, a ring below, a plate
// beside it at its own height and the column, seen from the eye. Drawn whole, nothing of any of
// them is left out of the draw: the depth test alone decides what shows.
void build(World& w, Vec3 eye, Vec3 target, int pieces, bool drawnWhole) {
    const auto as = [drawnWhole](std::shared_ptr<Mesh> m) { return drawnWhole ? whole(m) : m; };
    SceneObject& cam = w.createObject("camera");
    cam.transform().setLocalPosition(eye);
    cam.transform().lookAt(target);
    auto& c = cam.addComponent<Camera>();
    c.background = {0, 0, 0, 1};
    c.sky = false;
    c.fieldOfView = 72;
    place(w, "segment", as(meshes::plateSegmentInPieces(0, 90, kInner, kOuter, kThick, pieces)), {1, 0, 0, 1},
          0);
    place(w, "above", as(meshes::plateSegmentInPieces(30, 330, kInner, kOuter, kThick, pieces)), {0, 1, 0, 1},
          kLayer);
    place(w, "below", as(meshes::plateSegmentInPieces(-60, 200, kInner, kOuter, kThick, pieces)),
          {0, 0.5f, 0, 1}, -kLayer);
    place(w, "beside", as(meshes::plateSegmentInPieces(90, 150, kInner, kOuter, kThick, pieces)),
          {0, 0, 1, 1}, 0);
    auto column = meshes::cylinder(kInner, 4 * kLayer, 32);
    place(w, "column", drawnWhole ? whole(column) : column, {0.5f, 0.5f, 0.5f, 1}, 0);
}

// Which pixels of the last frame show the segment (red alone), and how many triangles were sent.
struct Coverage {
    std::vector<bool> red;
    int count = 0, triangles = -1;
};

Coverage shoot(Vec3 eye, Vec3 target, int pieces, bool drawnWhole) {
    World w;
    w.registerScene("pieces", [&](World& world) { build(world, eye, target, pieces, drawnWhole); });
    WindowConfig config;
    config.width = config.height = kSize;
    config.scene = "pieces";
    config.maxFrames = 2;
    config.samples = 0;  // edges exactly where the triangles put them
    config.printTimes = false;
    config.shadows = false;
    config.screenshot =
        (fs::temp_directory_path() / ("towerhop-" + std::to_string(getpid()) + "-plate-pieces.png")).string();
    Coverage c;
    config.onReport = [&c](const FrameReport& r) { c.triangles = r.render.triangles; };
    std::string err;
    EXPECT_EQ(runWindowed(w, config, err), WindowResult::Closed) << err;
    int width = 0, height = 0, n = 0;
    unsigned char* data = stbi_load(config.screenshot.c_str(), &width, &height, &n, 3);
    if (!data) return c;
    for (int i = 0; i < width * height; ++i) {
        const unsigned char* p = data + size_t(i) * 3;
        c.red.push_back(p[0] > 128 && p[1] < 64 && p[2] < 64);
        c.count += c.red.back() ? 1 : 0;
    }
    stbi_image_free(data);
    fs::remove(config.screenshot);
    return c;
}
}  // namespace

TEST(PlatePieces, ASegmentInPiecesCoversWhatItCoversDrawnWhole) {
    TOWERHOP_NEEDS_DISPLAY();
    struct Case {
        const char* what;
        Vec3 eye, target;
    };
    const Vec3 middle = polar(45, 1.2f, 0);
    const Case cases[] = {
        {"from above, as the game's camera", polar(0, 3.6f, 1.5f), Vec3(0, 0, 0)},
        {"from above over the ring above's gap", polar(10, 3.0f, 2.0f), middle},
        {"from high above", polar(45, 2.0f, 5.0f), Vec3(0, 0, 0)},
        {"from below", polar(45, 3.6f, -1.5f), Vec3(0, 0, 0)},
        {"level with it", polar(45, 4.0f, 0), Vec3(0, 0, 0)},
        {"close, between the rings", polar(20, 2.3f, 0.25f), middle},
        {"far", polar(60, 12.0f, 4.0f), Vec3(0, 0, 0)},
        {"beside the plate that hides part of it", polar(125, 3.2f, 0.6f), middle},
    };
    for (const int pieces : {1, 3, 4, 12}) {
        for (const Case& c : cases) {
            const Coverage cut = shoot(c.eye, c.target, pieces, false);
            const Coverage drawn = shoot(c.eye, c.target, pieces, true);
            ASSERT_EQ(cut.red.size(), size_t(kSize * kSize)) << c.what;
            ASSERT_EQ(drawn.red.size(), cut.red.size()) << c.what;
            EXPECT_GT(drawn.count, 200) << c.what << ": the segment shows";
            int missing = 0, extra = 0;
            for (size_t i = 0; i < cut.red.size(); ++i) {
                missing += drawn.red[i] && !cut.red[i] ? 1 : 0;
                extra += cut.red[i] && !drawn.red[i] ? 1 : 0;
            }
            EXPECT_EQ(missing, 0) << c.what << ", " << pieces << " pieces";
            EXPECT_EQ(extra, 0) << c.what << ", " << pieces << " pieces";
            EXPECT_LE(cut.triangles, drawn.triangles) << c.what << ", " << pieces << " pieces";
        }
    }
}
