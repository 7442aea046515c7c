// platform/render/gl/gl_renderer.h
// Draws a World's active mesh renderers with OpenGL 3.3 core: shaders lit per vertex, meshes
// uploaded once and cached by mesh. Lights and fog come from the World; the view from its first
// active camera. Only what touches the view is drawn, closed meshes without their inner faces nor
// their flat parts that face away, and each draw gets only the point lights that reach it and the
// contact shadow only where it can fall.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl/fragment_counter.h"
#include "platform/render/light_rig.h"
#include "platform/render/mesh.h"
#include "platform/render/render_settings.h"
#include "platform/render/slice_occluders.h"

class World;
class SceneObject;
class Frustum;
class Camera;

// What the 3D pass saw, for the UI pass that draws text and particles over it.
struct ViewInfo {
    Mat4 viewProjection{1.0f};
    int width = 1, height = 1;  // viewport in pixels
    bool hasCamera = false;
    // Projects a world point to window pixels (origin top left); false when behind the camera.
    bool project(const Vec3& p, Vec2& out) const;
};

// What one frame of the 3D pass did, for benchmarks and tests.
struct RenderStats {
    int candidates = 0;  // active mesh renderers found, near the view or not
    int drawn = 0;       // of them inside the view
    int triangles = 0;   // submitted for them: the parts hidden or facing away are not
    int pointLights = 0;
    float exposure = 1;
    long long fragments = -1;  // fragment shader runs of the pass; -1 when not counted
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool shadows = true;  // the ball's contact shadow
    // Count the pass's fragment shader runs into stats() (benchmarks of overdraw). Each frame then
    // waits for the count, so frame times taken with it on are not the game's.
    bool countFragments = false;

    // Compiles the shaders; needs a current GL 3.3 context. False (with a reason) on failure.
    bool init(std::string& error);
    // Clears and draws the scene into the bound framebuffer of width x height pixels.
    ViewInfo draw(World& w, int width, int height);
    [[nodiscard]] int drawCalls() const { return m_stats.drawn; }
    [[nodiscard]] const RenderStats& stats() const { return m_stats; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
        uint32_t version = 0;
        uint64_t identity = 0;  // the mesh uploaded, told apart from a later one at the same address
        Vec3 centre{0};         // bounding sphere in the mesh's own space
        float radius = 0;
        Vec3 low{0}, high{0};   // bounding box in the mesh's own space
        float solidRadius = 0;  // the upright cylinder it fills, for hiding what is behind it
        Mesh::Slice slice;      // the slice of one it fills (a plate's segment), likewise
        struct Part {
            int first = 0, count = 0;  // its indices
            std::vector<Vec3> hull;    // points whose hull holds it: its own few corners, else its box's
            Vec4 plane{0};             // the plane its faces lie in, facing out; zero normal: none
        };
        static constexpr size_t kMostParts = 64;  // the last takes in any further ones
        std::vector<Part> parts;                  // at least one, drawn and left out apart
        bool flatParts = false;  // some part lies in a plane: it is left out seen from behind
    };
    struct Item {
        const GpuMesh* mesh;
        const SceneObject* object;
        Color color, emission;
        bool unlit;
        bool castsShadow;
        float shadowFloor;  // with castsShadow: no shadow below this height
        bool closed;        // its inner faces are never seen: they are skipped
    };
    struct Drawn {
        const Item* item;
        Mat4 model;
        Vec3 centre;  // world bounding sphere
        float radius;
        float depth;         // distance from the eye
        bool mirrored;       // its matrix turns the mesh inside out, so its front faces wind the other way
        bool shadowed;       // the caster's shadow may fall on it
        int part;            // the first of its mesh's parts it draws
        uint64_t parts = 0;  // bit i: it draws part i; the parts of one thing left in are drawn at once
    };
    // An upright solid cylinder in the world (the column): what lies wholly behind it is not drawn.
    struct Occluder {
        Vec2 axis;          // x, z of its axis
        float radius;       // of the cylinder it fills
        float bottom, top;  // world heights
        const Item* item;   // itself, which is drawn
    };
    // A linked scene program and the places of the uniforms set for each draw.
    struct SceneProgram {
        unsigned id = 0;
        int model = -1, normal = -1, color = -1, emission = -1, unlit = -1, pointCount = -1, pointOrder = -1;
        bool link(const char* fragment, std::string& error);
    };
    GpuMesh& upload(const Mesh& m);
    void gather(World& w);
    void heightsInView(const Mat4& viewProjection);
    void cull(const Frustum& view, const Vec3& eye, const Vec3& forward, float nearClip);
    void leaveOutHidden(const Vec3& eye);  // the plates' slices are added while culling
    void mergeParts();
    void findOccluders();
    [[nodiscard]] bool hiddenBehindOccluder(const Drawn& d, const Vec3& eye) const;
    [[nodiscard]] bool inShadow(const Vec3& centre, float radius) const;
    void setFrameUniforms(unsigned program, const ViewInfo& view, const Vec3& eye);
    // Opaque draws the shadow may fall on are shaded for it only inside the shadow's rectangle.
    void drawItems(std::vector<Drawn>::const_iterator from, std::vector<Drawn>::const_iterator to,
                   bool opaque);
    // What a draw needs worked out once, however many programs draw it.
    struct DrawState {
        glm::mat3 normal;
        int pointCount = 0;                      // the frame's point lights that reach it
        int pointOrder[LightRig::kPoints] = {};  // which they are, in the first pointCount slots
    };
    [[nodiscard]] DrawState drawState(const Drawn& d) const;
    void drawWith(const SceneProgram& program, const Drawn& d, const DrawState& state);
    void findShadowRect(const Mat4& viewProjection, int width, int height);
    [[nodiscard]] Color backdropColour(const Camera& cam) const;
    void drawBackground(const Color& middle);  // the gradient behind the scene, around the camera's colour

    SceneProgram m_shadowed;  // for the draws the caster's shadow may fall on
    SceneProgram m_plain;     // for all the others
    unsigned m_backgroundProgram = 0;
    unsigned m_backgroundVao = 0;
    std::unordered_map<const Mesh*, GpuMesh> m_meshes;
    std::vector<Item> m_items;          // the active renderers at the heights the view spans
    int m_candidates = 0;               // every active renderer with something to draw
    std::vector<Drawn> m_drawn;         // those inside the view, in drawing order
    std::vector<Occluder> m_occluders;  // the upright solids among them
    SliceOccluders m_plates;            // the opaque plates among them, layer by layer
    std::vector<SceneLight> m_lights;   // every light that is on
    LightRig m_rig;
    float m_viewBottom = 0, m_viewTop = 0;  // the world heights the view spans this frame
    struct {
        int x = 0, y = 0, w = 0, h = 0;  // window pixels, origin bottom left; w 0: no shadow in view
    } m_shadowRect;
    bool m_shadowRectIsWhole = false;  // the rectangle is the whole view: no draw needs splitting
    unsigned m_current = 0;            // the program in use while drawing items
    float m_casterFloor = -1e30f;      // the caster's shadow falls on nothing below this height
    Vec4 m_caster{0};                  // the shadow caster's world sphere; w 0 when there is none in view
    RenderSettings m_renderSettings;   // the World's fog and ambient, copied for the frame
    RenderStats m_stats;
    FragmentCounter m_fragmentCounter;
};
