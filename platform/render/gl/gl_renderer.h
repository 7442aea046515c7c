// platform/render/gl/gl_renderer.h
// Draws a World's active mesh renderers with OpenGL 3.3 core: one lit, fogged shader, meshes
// uploaded once and cached by mesh. Lights and fog come from the World; the view from its first
// active camera.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

class World;
class Mesh;
class SceneObject;

// What the 3D pass saw, for the UI pass that draws text and particles over it.
struct ViewInfo {
    Mat4 viewProjection{1.0f};
    int width = 1, height = 1;  // viewport in pixels
    bool hasCamera = false;
    // Projects a world point to window pixels (origin top left); false when behind the camera.
    bool project(const Vec3& p, Vec2& out) const;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shader; needs a current GL 3.3 context. False (with a reason) on failure.
    bool init(std::string& error);
    // Clears and draws the scene into the current framebuffer of width x height pixels.
    ViewInfo draw(World& w, int width, int height);
    [[nodiscard]] int drawCalls() const { return m_drawCalls; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
        uint32_t version = 0;
    };
    struct Item {
        const GpuMesh* mesh;
        Mat4 model;
        Color color, emission;
        bool unlit;
    };
    GpuMesh& upload(const Mesh& m);
    void collect(World& w);  // the visible renderers, lights and camera
    void drawItems(std::vector<Item>::const_iterator from, std::vector<Item>::const_iterator to);
    void drawBackground(const Color& middle);  // the gradient behind the scene, around the camera's colour

    unsigned m_program = 0;
    unsigned m_backgroundProgram = 0;
    unsigned m_backgroundVao = 0;
    std::unordered_map<const Mesh*, GpuMesh> m_meshes;
    std::vector<Item> m_items;
    struct LightData {
        bool directional;
        Vec3 vector;  // direction the light travels, or position
        Color color;
        float intensity, range;
    };
    std::vector<LightData> m_lights;
    SceneObject* m_camera = nullptr;
    int m_drawCalls = 0;
};
