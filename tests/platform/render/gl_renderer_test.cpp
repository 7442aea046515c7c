// The 3D pass in a real window: closed meshes lose only their inner faces (mirrored ones too),
// open meshes stay seen from both sides, the contact shadow reaches a wide plate whose centre lies
// far from the ball and shows whole wherever the ball sits in the view, what lies wholly behind a
// solid column or a plate's claimed slice is not drawn (whichever of the plate's parts face the
// eye), a closed mesh's flat part that faces away from the eye is left out, the sky gradient is drawn
// only when the camera asks for it, a camera's backdrop clears the view with the colour the lit wall
// would have been drawn with, a picture drawn smaller than the window, or multisampled, fills
// the window, and a point light lights what it reaches whatever its place among the frame's lights.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/window_app.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "support/virtual_display.h"

namespace fs = std::filesystem;

namespace {
constexpr int kSize = 240;  // the window, square
constexpr Color kNear{1, 0, 0, 1}, kFar{0, 0, 1, 1}, kSides{0, 1, 0, 1};

// A flat quad a-b-c-d in one colour, wound as given, added to the mesh.
void paintedQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color colour) {
    const auto i = uint32_t(m.positions.size());
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    for (const Vec3& p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.colors.push_back(colour);
    }
    m.indices.insert(m.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

// A unit cube wound clockwise seen from outside, its face towards -z (the camera) painted kNear,
// the face away kFar: a renderer that skips the wrong faces shows the far face's inside.
std::shared_ptr<Mesh> paintedCube() {
    auto m = std::make_shared<Mesh>();
    const auto face = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color colour) {
        paintedQuad(*m, a * 0.5f, b * 0.5f, c * 0.5f, d * 0.5f, colour);
    };
    face({-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, kSides);      // top
    face({-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}, kSides);  // bottom
    face({-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, kNear);   // -z
    face({1, -1, 1}, {1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, kFar);        // +z
    face({-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, kSides);  // -x
    face({1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}, kSides);      // +x
    m->closed = true;
    return m;
}

// A flat square in the plane z = 0, wound clockwise as seen from +z: from the camera at -z it
// shows its back.
std::shared_ptr<Mesh> backwardSquare(float half) {
    auto m = std::make_shared<Mesh>();
    m->positions = {{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}};
    m->normals.assign(4, Vec3(0, 0, 1));
    m->indices = {0, 2, 1, 0, 3, 2};
    return m;
}

SceneObject& draw(World& w, const char* name, std::shared_ptr<Mesh> mesh, Color colour, Vec3 at) {
    SceneObject& o = w.createObject(name);
    o.transform().setLocalPosition(at);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = std::make_shared<Material>(name, colour);
    r.material->unlit = true;
    return o;
}

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    // The pixel at a fraction of the width from the left and of the height from the top.
    [[nodiscard]] const unsigned char* at(float x, float y) const {
        return &rgb[(size_t(y * float(h - 1)) * size_t(w) + size_t(x * float(w - 1))) * 3];
    }
};

// Runs a scene for a few frames and loads the last one.
Picture shoot(const std::string& name, const std::function<void(World&)>& build,
              const std::function<void(WindowConfig&)>& configure = {}) {
    World w;
    w.registerScene(name, build);
    WindowConfig config;
    config.width = config.height = kSize;
    if (configure) configure(config);
    config.scene = name;
    config.maxFrames = 3;
    config.printTimes = false;
    // A file of this process's own: another build's suite may shoot the same picture at the same time.
    config.screenshot =
        (fs::temp_directory_path() / ("towerhop-" + std::to_string(getpid()) + "-render-" + name + ".png"))
            .string();
    std::string err;
    EXPECT_EQ(runWindowed(w, config, err), WindowResult::Closed) << err;
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(config.screenshot.c_str(), &p.w, &p.h, &n, 3);
    if (!data) return p;
    p.rgb.assign(data, data + size_t(p.w) * size_t(p.h) * 3);
    stbi_image_free(data);
    fs::remove(config.screenshot);
    return p;
}

Camera& camera(World& w, Vec3 at, Vec3 tiltDegrees = Vec3(0)) {
    SceneObject& o = w.createObject("camera");
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles(tiltDegrees);
    return o.addComponent<Camera>();
}

int luminance(const unsigned char* c) {
    return (2126 * c[0] + 7152 * c[1] + 722 * c[2]) / 10000;
}
}  // namespace

TEST(Renderer, ClosedMeshesShowTheirOuterFacesAndOpenOnesBothSides) {
    TOWERHOP_NEEDS_DISPLAY();
    const Picture p = shoot("faces", [](World& w) {
        camera(w, {0, 0, -5});
        draw(w, "cube", paintedCube(), {1, 1, 1, 1}, {-0.9f, 0.9f, 0});
        draw(w, "mirrored cube", paintedCube(), {1, 1, 1, 1}, {0.9f, 0.9f, 0})
            .transform()
            .setLocalScale({-1, 1, 1});
        draw(w, "square", backwardSquare(0.5f), {1, 1, 0, 1}, {0, -0.9f, 0});
    });
    ASSERT_EQ(p.w, kSize);
    struct Case {
        const char* what;
        float x, y;  // where it is on screen
        bool red, green, blue;
    };
    for (const Case& c : {Case{"cube: its near face", 0.32f, 0.32f, true, false, false},
                          Case{"mirrored cube: its near face", 0.68f, 0.32f, true, false, false},
                          Case{"open square from behind", 0.5f, 0.68f, true, true, false}}) {
        const unsigned char* px = p.at(c.x, c.y);
        EXPECT_EQ(px[0] > 200, c.red)
            << c.what << ": " << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
        EXPECT_EQ(px[1] > 200, c.green) << c.what;
        EXPECT_EQ(px[2] > 200, c.blue) << c.what;
    }
}

// The tower's column: centred far below the view, mirrored and stretched by its parent, it still
// reaches up into the picture while it turns.
TEST(Renderer, ATallMirroredThingCentredFarBelowTheViewIsDrawn) {
    TOWERHOP_NEEDS_DISPLAY();
    const Picture p = shoot(
        "tall",
        [](World& w) {
            camera(w, {0, 0, -5});
            SceneObject& tower = w.createObject("tower");
            tower.transform().setLocalPosition({0, -300, 0});  // the view spans heights -115 to 115
            tower.transform().setLocalScale({1, -100, 1});
            SceneObject& column = draw(w, "column", paintedCube(), {1, 1, 1, 1}, {0, 0, 0});
            column.setParent(&tower, false);
            column.transform().setLocalScale({1, 8, 1});  // from -700 up to 100
        },
        // Turning, as the tower does: the column's matrix is stale at every test.
        [](WindowConfig& config) {
            config.onFrame = [](World& w, int) { w.find("tower")->transform().rotate({0, 7, 0}); };
        });
    ASSERT_EQ(p.w, kSize);
    const unsigned char* px = p.at(0.5f, 0.5f);
    EXPECT_GT(px[0], 200) << "the column's near face: " << int(px[0]) << " " << int(px[1]) << " "
                          << int(px[2]);
    EXPECT_LT(px[2], 60);
}

// A ring plate's bounds are centred on the tower's axis, far across from the ball on its rim.
TEST(Renderer, TheContactShadowFallsOnAWidePlateCentredAwayFromTheBall) {
    TOWERHOP_NEEDS_DISPLAY();
    const Picture p = shoot("shadow", [](World& w) {
        camera(w, {1.5f, 3, -1.5f}, {90, 0, 0});  // straight down onto the ball
        draw(w, "plate", paintedCube(), {1, 1, 1, 1}, {0, 0, 0}).transform().setLocalScale({12, 0.2f, 12});
        SceneObject& ball = draw(w, "ball", paintedCube(), {1, 1, 1, 1}, {1.5f, 0.5f, -1.5f});
        ball.transform().setLocalScale({0.3f, 0.3f, 0.3f});
        ball.getComponent<MeshRenderer>()->castsShadow = true;
    });
    ASSERT_EQ(p.w, kSize);
    // The ball hides the centre; its shadow is widest just outside it, against the plate beyond.
    const int underRim = luminance(p.at(0.5f, 0.565f)), away = luminance(p.at(0.5f, 0.9f));
    EXPECT_LT(underRim, away - 30) << "the shadow darkens the plate around the ball: " << underRim
                                   << " against " << away;
}

// A ball resting on a pane that is seen through casts its shadow on the pane, not on the plate far
// below it: below its floor the shadow darkens nothing.
TEST(Renderer, TheContactShadowDarkensNothingBelowItsCastersFloor) {
    TOWERHOP_NEEDS_DISPLAY();
    struct Case {
        const char* what;
        float floor;  // the caster's; the plate's top is at 0.1, the ball's bottom at 0.35
        bool darkened;
    };
    for (const Case c :
         {Case{"no floor", MeshRenderer::kNoShadowFloor, true}, Case{"a floor under the plate", 0.05f, true},
          Case{"a floor between the plate and the ball", 0.3f, false}}) {
        const Picture p = shoot("shadow-floor", [&c](World& w) {
            camera(w, {1.5f, 3, -1.5f}, {90, 0, 0});
            draw(w, "plate", paintedCube(), {1, 1, 1, 1}, {0, 0, 0})
                .transform()
                .setLocalScale({12, 0.2f, 12});
            SceneObject& ball = draw(w, "ball", paintedCube(), {1, 1, 1, 1}, {1.5f, 0.5f, -1.5f});
            ball.transform().setLocalScale({0.3f, 0.3f, 0.3f});
            auto& look = *ball.getComponent<MeshRenderer>();
            look.castsShadow = true;
            look.shadowFloor = c.floor;
        });
        ASSERT_EQ(p.w, kSize) << c.what;
        const int underRim = luminance(p.at(0.5f, 0.565f)), away = luminance(p.at(0.5f, 0.9f));
        EXPECT_EQ(underRim < away - 30, c.darkened) << c.what << ": " << underRim << " against " << away;
    }
}

// The shadow is shaded only inside its rectangle of the window; wherever the ball sits in the view,
// the rectangle must hold all of it. Looking straight down from a fixed height, the shadow keeps its
// size on the screen as the camera moves across (the ball hides less of it off the middle), so no
// view darkens many fewer pixels than the centred one.
TEST(Renderer, TheContactShadowIsWholeWhereverTheBallSitsInTheView) {
    TOWERHOP_NEEDS_DISPLAY();
    const auto darkened = [](Vec2 cameraOffset) {
        const auto scene = [cameraOffset](World& w) {
            camera(w, {1.5f + cameraOffset.x, 3, -1.5f + cameraOffset.y}, {90, 0, 0});
            draw(w, "plate", paintedCube(), {1, 1, 1, 1}, {0, 0, 0})
                .transform()
                .setLocalScale({12, 0.2f, 12});
            SceneObject& ball = draw(w, "ball", paintedCube(), {1, 1, 1, 1}, {1.5f, 0.5f, -1.5f});
            ball.transform().setLocalScale({0.3f, 0.3f, 0.3f});
            ball.getComponent<MeshRenderer>()->castsShadow = true;
        };
        const Picture lit = shoot("shadow-on", scene);
        const Picture plain = shoot("shadow-off", scene, [](WindowConfig& c) { c.shadows = false; });
        int n = 0;
        for (size_t i = 0; i + 2 < lit.rgb.size() && lit.rgb.size() == plain.rgb.size(); i += 3)
            n += luminance(&plain.rgb[i]) - luminance(&lit.rgb[i]) > 20;
        return n;
    };
    const int centred = darkened({0, 0});
    ASSERT_GT(centred, 100) << "the shadow shows with the ball in the middle of the view";
    for (const Vec2 offset :
         {Vec2(0.8f, 0), Vec2(-0.8f, 0), Vec2(0, 0.8f), Vec2(0, -0.8f), Vec2(0.7f, -0.7f)}) {
        const int n = darkened(offset);
        EXPECT_GT(n, centred * 3 / 4) << "camera moved across by " << offset.x << ", " << offset.y << ": "
                                      << n << " pixels darkened against " << centred;
    }
}

TEST(Renderer, TheSkyGradientIsDrawnOnlyWhenTheCameraAsks) {
    TOWERHOP_NEEDS_DISPLAY();
    for (const bool sky : {true, false}) {
        const Picture p = shoot(sky ? "sky" : "nosky", [sky](World& w) {
            Camera& c = camera(w, {0, 0, -5});
            c.background = {0.2f, 0.3f, 0.5f, 1};
            c.sky = sky;
        });
        ASSERT_EQ(p.w, kSize);
        const int top = luminance(p.at(0.5f, 0.02f)), bottom = luminance(p.at(0.5f, 0.98f));
        if (sky)
            EXPECT_GT(top, bottom + 30) << "lighter above, deeper below";
        else
            EXPECT_EQ(top, bottom) << "the plain background colour";
    }
}

TEST(Renderer, APictureOfAnyResolutionOrSamplingFillsTheWindow) {
    TOWERHOP_NEEDS_DISPLAY();
    struct Case {
        int width;    // of the 3D picture; the window is kSize wide
        int samples;  // anti-aliasing
    };
    for (const Case c : {Case{kSize / 2, 0}, Case{kSize / 2, 4}, Case{kSize, 0}, Case{kSize, 4}}) {
        const Picture p = shoot(
            "scaled",
            [](World& w) {
                Camera& cam = camera(w, {0, 0, -5});
                cam.background = {0, 0, 0, 1};
                cam.sky = false;
                draw(w, "square", backwardSquare(1), {1, 0.5f, 0, 1}, {0, 0, 0});
            },
            [c](WindowConfig& config) {
                config.samples = c.samples;
                config.onFrame = [c](World& w, int) { w.screen().setResolution(c.width, c.width, false); };
            });
        ASSERT_EQ(p.w, kSize);
        const std::string what = std::to_string(c.width) + " wide, " + std::to_string(c.samples) + " samples";
        const unsigned char* centre = p.at(0.5f, 0.5f);
        EXPECT_GT(centre[0], 240) << what << ": the orange square in the middle";
        EXPECT_NEAR(centre[1], 150, 70) << what;
        EXPECT_LT(centre[2], 20) << what;
        const unsigned char* corner = p.at(0.02f, 0.02f);
        EXPECT_LT(corner[0] + corner[1] + corner[2], 10) << what << ": the background in the corner";
    }
}

// The same lit wall across the view, drawn as a mesh and as the camera's backdrop, under lights and
// fog that change its colour: the cleared view matches the drawn wall.
TEST(Renderer, ABackdropClearsTheViewWithTheColourOfTheWallItStandsFor) {
    TOWERHOP_NEEDS_DISPLAY();
    struct Case {
        const char* what;
        float sun;   // key light intensity; 0: none
        bool fog;    // fog from 5 to 30 units, in a colour of its own
        Color wall;  // the backdrop material
        Vec3 tilt;   // the camera's, degrees
    };
    const Case cases[] = {
        {"designed light", 1.35f, false, {0.2f, 0.23f, 0.4f, 1}, {27, 0, 0}},
        {"a flash four times as bright", 5.4f, false, {0.2f, 0.23f, 0.4f, 1}, {27, 0, 0}},
        {"dark", 0, false, {0.6f, 0.3f, 0.2f, 1}, {0, 30, 0}},
        {"in the fog", 1.35f, true, {0.3f, 0.5f, 0.3f, 1}, {10, -20, 0}},
    };
    constexpr float kDistance = 13, kHalf = 20;
    for (const Case& c : cases) {
        const auto scene = [&c](bool asBackdrop) {
            return [&c, asBackdrop](World& w) {
                Camera& cam = camera(w, {0, 2, -4}, c.tilt);
                cam.sky = false;
                cam.background = {0, 0, 0, 1};
                cam.farClip = 100;
                if (c.sun > 0) {
                    SceneObject& sunObject = w.createObject("sun");
                    sunObject.transform().setLocalEulerAngles(Vec3(35, -30, 0));
                    Light& sun = sunObject.addComponent<Light>();
                    sun.color = {1, 0.95f, 0.85f, 1};
                    sun.intensity = c.sun;
                }
                RenderSettings& rs = w.renderSettings();
                rs.fog = c.fog;
                rs.fogStartDistance = 5;
                rs.fogEndDistance = 30;
                rs.fogColor = {0.8f, 0.7f, 0.9f, 1};
                auto material = std::make_shared<Material>("wall", c.wall);
                if (asBackdrop) {
                    cam.backdrop = material;
                    cam.backdropDistance = kDistance;
                    cam.backdropHalfSize = {kHalf, kHalf};
                    return;
                }
                const Transform& t = cam.transform();
                auto m = std::make_shared<Mesh>();
                for (const Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)})
                    m->positions.push_back(t.position() + t.rotation() * Vec3(corner * kHalf, kDistance));
                m->normals.assign(4, -t.forward());
                m->indices = {0, 1, 2, 0, 2, 3};
                SceneObject& wall = w.createObject("wall");
                auto& r = wall.addComponent<MeshRenderer>();
                r.mesh = m;
                r.material = material;
            };
        };
        const Picture drawn = shoot("wall-drawn", scene(false)), cleared = shoot("wall-cleared", scene(true));
        ASSERT_EQ(drawn.w, kSize);
        ASSERT_EQ(cleared.w, kSize);
        for (const Vec2 at : {Vec2(0.5f, 0.5f), Vec2(0.1f, 0.1f), Vec2(0.9f, 0.8f)}) {
            const unsigned char *a = drawn.at(at.x, at.y), *b = cleared.at(at.x, at.y);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(int(a[k]), int(b[k]), 3)
                    << c.what << ": channel " << k << " at " << at.x << ", " << at.y;
        }
    }
}

// A box wound clockwise from outside, centred on its object.
std::shared_ptr<Mesh> solidBox(Vec3 half) {
    auto m = paintedCube();
    for (Vec3& p : m->positions) p *= half * 2.0f;
    return m;
}

// An upright column that says it fills a cylinder, seen from the side: boxes wholly behind it are
// left out of the draw, boxes that reach past its side, above its top or stand before it are drawn.
TEST(Renderer, WhatLiesWhollyBehindASolidColumnIsNotDrawn) {
    TOWERHOP_NEEDS_DISPLAY();
    struct Case {
        const char* what;
        Vec3 at, half;  // the box
        bool drawn;
    };
    const Case cases[] = {
        {"straight behind", {0, 0, 3}, {0.3f, 0.3f, 0.3f}, false},
        {"behind, wider than the column", {0, 0, 3}, {1.5f, 0.3f, 0.3f}, true},
        {"behind, seen over the column's top", {0, 5, 3}, {0.3f, 0.3f, 0.3f}, true},
        {"in front of it", {0, 0, -2}, {0.1f, 0.1f, 0.1f}, true},
    };
    for (const Case& c : cases) {
        int drawn = -1;
        const Picture p = shoot(
            "column",
            [&c](World& w) {
                Camera& cam = camera(w, {0, 0.5f, -6}, {5, 0, 0});
                cam.sky = false;
                auto column = solidBox({0.8f, 2, 0.8f});
                column->solidRadius = 0.8f;  // a box holds the cylinder it is drawn round
                draw(w, "column", column, {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0})
                    .transform()
                    .setLocalScale({1, -1, 1});
                draw(w, "box", solidBox(c.half), {1, 0, 0, 1}, c.at);
            },
            [&drawn](WindowConfig& config) {
                config.onReport = [&drawn](const FrameReport& r) { drawn = r.render.drawn; };
            });
        ASSERT_EQ(p.w, kSize) << c.what;
        EXPECT_EQ(drawn, c.drawn ? 2 : 1) << c.what;
    }
}

// A plate that says which slice about its axis it fills: a box below it, every sight line to which
// crosses that slice, is left out of the draw; one seen across the part it does not claim is
// drawn. The plate's two parts are drawn as one draw.
TEST(Renderer, WhatLiesWhollyBehindAPlateIsNotDrawn) {
    TOWERHOP_NEEDS_DISPLAY();
    struct Case {
        const char* what;
        float from, to;  // the slice the plate claims, degrees from +z towards +x
        int drawn;
        bool upsideDown = false;
    };
    // The box is seen across the plate at angles of about 134° to 169°.
    const Case cases[] = {
        {"under the whole plate", 0, 360, 1},
        {"under the half it claims", 90, 270, 1},
        {"under the half it does not claim", 180, 360, 2},
        // Upside down, its first part is its top, which faces away and is not drawn: the slice it
        // claims must hide the box all the same.
        {"under the whole plate turned upside down", 0, 360, 1, true},
    };
    for (const Case& c : cases) {
        int drawn = -1;
        const Picture p = shoot(
            "plate",
            [&c](World& w) {
                camera(w, {0, 4, -5}, {38.66f, 0, 0}).sky = false;
                auto plate = solidBox({2, 0.03f, 2});
                plate->solidSlice = {c.from, c.to, 1.9f, -0.03f, 0.03f};
                plate->partStarts = {6, 12};  // its top, its bottom, its sides
                plate->partPlanes = {{0, 1, 0, 0.03f}, {0, -1, 0, 0.03f}};
                draw(w, "plate", plate, {0.5f, 0.5f, 0.5f, 1}, {0, 1, 0})
                    .transform()
                    .setLocalScale({1, c.upsideDown ? -1.0f : 1.0f, 1});
                draw(w, "box", solidBox({0.1f, 0.1f, 0.1f}), {1, 0, 0, 1}, {0.2f, 0.5f, 0.5f});
            },
            [&drawn](WindowConfig& config) {
                config.onReport = [&drawn](const FrameReport& r) { drawn = r.render.drawn; };
            });
        ASSERT_EQ(p.w, kSize) << c.what;
        EXPECT_EQ(drawn, c.drawn) << c.what;
    }
}

// A flat slab in three parts, its top (two quads, in the plane y = 0.1, facing up), its bottom (one
// quad, facing down) and its sides, each painted its own colour: the renderer leaves out the flat
// part that faces away from the eye, so the triangles submitted tell which parts were drawn.
std::shared_ptr<Mesh> slabInParts() {
    auto m = std::make_shared<Mesh>();
    const auto face = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color colour) {
        paintedQuad(*m, a, b, c, d, colour);
    };
    const float h = 0.1f;
    face({-1, h, -1}, {-1, h, 0}, {1, h, 0}, {1, h, -1}, kNear);  // top, near half
    face({-1, h, 0}, {-1, h, 1}, {1, h, 1}, {1, h, 0}, kNear);    // top, far half
    m->partStarts.push_back(uint32_t(m->indices.size()));
    face({-1, -h, -1}, {1, -h, -1}, {1, -h, 1}, {-1, -h, 1}, kFar);  // bottom
    m->partStarts.push_back(uint32_t(m->indices.size()));
    face({-1, -h, -1}, {-1, h, -1}, {1, h, -1}, {1, -h, -1}, kSides);  // -z
    face({1, -h, 1}, {1, h, 1}, {-1, h, 1}, {-1, -h, 1}, kSides);      // +z
    face({-1, -h, 1}, {-1, h, 1}, {-1, h, -1}, {-1, -h, -1}, kSides);  // -x
    face({1, -h, -1}, {1, h, -1}, {1, h, 1}, {1, -h, 1}, kSides);      // +x
    m->partPlanes = {{0, 1, 0, h}, {0, -1, 0, h}, {0, 0, 0, 0}};
    m->closed = true;
    return m;
}

// Seen from above, a plate shows only its top and sides; from below only its bottom and sides; from
// level with it only its sides; turned upside down, its bottom is the one facing up. What faces
// the eye is what shows at the middle of the view.
TEST(Renderer, APlateAboveOrBelowTheEyeDrawsOnlyThePartsFacingIt) {
    TOWERHOP_NEEDS_DISPLAY();
    struct Case {
        const char* what;
        float eyeHeight, pitch;  // the camera, 4 back from the plate, looking at its middle
        bool upsideDown;
        int triangles;
        Color middle;  // the colour seen there
    };
    const Case cases[] = {
        {"from above", 3, 36.87f, false, 4 + 8, kNear},
        {"from below", -3, -36.87f, false, 2 + 8, kFar},
        {"level with it", 0, 0, false, 8, kSides},
        {"from above, upside down", 3, 36.87f, true, 2 + 8, kFar},
        {"from below, upside down", -3, -36.87f, true, 4 + 8, kNear},
    };
    for (const Case& c : cases) {
        int triangles = -1;
        const Picture p = shoot(
            "slab",
            [&c](World& w) {
                camera(w, {0, c.eyeHeight, -4}, {c.pitch, 0, 0}).sky = false;
                draw(w, "slab", slabInParts(), {1, 1, 1, 1}, {0, 0, 0})
                    .transform()
                    .setLocalScale({1, c.upsideDown ? -1.0f : 1.0f, 1});
            },
            [&triangles](WindowConfig& config) {
                config.onReport = [&triangles](const FrameReport& r) { triangles = r.render.triangles; };
            });
        ASSERT_EQ(p.w, kSize) << c.what;
        EXPECT_EQ(triangles, c.triangles) << c.what;
        const unsigned char* mid = p.at(0.5f, 0.5f);  // the tone curve takes full red to about 242
        const float want[3] = {c.middle.r, c.middle.g, c.middle.b};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(mid[i] > 128, want[i] > 0.5f) << c.what << ", channel " << i;
    }
}

// A draw is lit by the point lights that reach it, whichever of the frame's lights they are: a
// brighter light elsewhere in the view, which reaches nothing drawn, leads the frame's list and
// must neither light the square nor keep the one beside it from lighting it.
TEST(Renderer, APointLightLightsWhatItReachesWhateverItsPlaceAmongTheFramesLights) {
    TOWERHOP_NEEDS_DISPLAY();
    struct Case {
        const char* what;
        bool beside, elsewhere;  // the lights that are on
        bool lit;
    };
    const Case cases[] = {
        {"a light beside it", true, false, true},
        {"a brighter light elsewhere only", false, true, false},
        {"both", true, true, true},
    };
    for (const Case& c : cases) {
        const Picture p = shoot("point", [&c](World& w) {
            Camera& cam = camera(w, {0, 0, -4});
            cam.sky = false;
            cam.background = {0, 0, 0, 1};
            w.renderSettings().ambientLight = {0, 0, 0, 1};
            const auto point = [&w](const char* name, Vec3 at, float intensity, float range) {
                SceneObject& o = w.createObject(name);
                o.transform().setLocalPosition(at);
                Light& l = o.addComponent<Light>();
                l.type = Light::Type::Point;
                l.color = {1, 1, 1, 1};
                l.intensity = intensity;
                l.range = range;
            };
            if (c.elsewhere) point("elsewhere", {2, 1.5f, 0}, 3, 0.3f);  // in view, far from the square
            if (c.beside) point("beside", {0, 0, -2}, 1, 8);  // lighting its corners, which carry the light
            draw(w, "square", backwardSquare(1), {1, 1, 1, 1}, {0, 0, 0})
                .getComponent<MeshRenderer>()
                ->material->unlit = false;
        });
        ASSERT_EQ(p.w, kSize) << c.what;
        const int middle = luminance(p.at(0.5f, 0.5f));
        if (c.lit)
            EXPECT_GT(middle, 60) << c.what;
        else
            EXPECT_LT(middle, 10) << c.what;
    }
}
