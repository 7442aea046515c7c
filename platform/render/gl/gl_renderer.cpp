#include "platform/render/gl/gl_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/gl/backdrop_light.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/shaders.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace {
Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Gives -1 for a name the linked program does not use; GL ignores a uniform set at -1, so callers
// need no check.
GLint at(unsigned program, const char* name) {
    return glGetUniformLocation(program, name);
}

// Of points at one height, the corners of their hull across the ground; those inside it or on its
// edges add nothing to the hull of them all.
std::vector<Vec3> cornersAcross(std::vector<Vec3> level) {
    if (level.size() < 3) return level;
    std::sort(level.begin(), level.end(),
              [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    const auto cross = [](Vec3 o, Vec3 a, Vec3 b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    std::vector<Vec3> h(2 * level.size());
    size_t k = 0;
    for (size_t i = 0; i < level.size(); h[k++] = level[i++])
        while (k >= 2 && cross(h[k - 2], h[k - 1], level[i]) <= 1e-9f) --k;
    for (size_t i = level.size() - 1, t = k + 1; i > 0; h[k++] = level[--i])
        while (k >= t && cross(h[k - 2], h[k - 1], level[i - 1]) <= 1e-9f) --k;
    h.resize(k - 1);
    return h;
}

// A mesh's own points when they are few (a plate's segment), else its box's corners: either way
// points whose hull holds the whole mesh. Points at one height are cut to their hull's corners:
// the fewer points, the cheaper each test of what hides the part.
std::vector<Vec3> hullPoints(const std::vector<Vec3>& positions, Vec3 lo, Vec3 hi) {
    constexpr size_t kFew = 24;
    std::vector<Vec3> few;
    for (const Vec3& p : positions) {
        if (std::find(few.begin(), few.end(), p) != few.end()) continue;
        if (few.size() == kFew) {
            few.clear();
            break;
        }
        few.push_back(p);
    }
    if (!few.empty()) {
        std::vector<Vec3> kept;
        std::vector<float> heights;
        for (const Vec3& p : few)
            if (std::find(heights.begin(), heights.end(), p.y) == heights.end()) heights.push_back(p.y);
        for (const float y : heights) {
            std::vector<Vec3> level;
            std::copy_if(few.begin(), few.end(), std::back_inserter(level), [y](Vec3 p) { return p.y == y; });
            for (const Vec3& p : cornersAcross(level)) kept.push_back(p);
        }
        return kept;
    }
    for (int i = 0; i < 8; ++i)
        few.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    return few;
}

struct PartRange {
    uint32_t first, end;  // its indices
    Vec4 plane;           // the plane its faces lie in; zero: none
};

// A mesh's parts with something in them, each with its own plane: an empty part (a start no
// later than the one before) goes with its plane, so the planes after it stay with their parts.
// Past the most parts kept, the last one takes in the rest and, facing several ways, no plane.
std::vector<PartRange> partRanges(const Mesh& m, size_t most) {
    const auto total = uint32_t(m.indices.size());
    const auto startOf = [&](size_t i) {
        return i == 0 ? 0 : i <= m.partStarts.size() ? m.partStarts[i - 1] : total;
    };
    std::vector<PartRange> ranges;
    uint32_t reached = 0;  // the indices before it are in a part already
    for (size_t i = 0; i <= m.partStarts.size(); ++i) {
        const uint32_t first = std::clamp(startOf(i), reached, total);
        const uint32_t end = std::clamp(startOf(i + 1), first, total);
        if (end == first) continue;
        reached = end;
        if (ranges.size() == most) {
            ranges.back().end = end;
            ranges.back().plane = Vec4(0);
            continue;
        }
        ranges.push_back({first, end, i < m.partPlanes.size() ? m.partPlanes[i] : Vec4(0)});
    }
    return ranges;
}

// Whether every face of a closed mesh's part lying in a plane faces away from an eye, given in
// the mesh's own space: the eye is behind the plane or in it.
bool facesAway(const Vec4& plane, const Vec3& eyeInMesh) {
    const Vec3 n(plane);
    return n != Vec3(0) && glm::dot(n, eyeInMesh) <= plane.w;
}

// The largest stretch a matrix gives any direction, for scaling a bounding radius.
float largestScale(const Mat4& m) {
    // Columns of the matrix are the images of the unit axes, so the longest one is the stretch: a
    // scale of (1, 3, 2) gives 3. Squares are compared first, so one root is enough.
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}
}  // namespace

// Divides by w and flips y, since clip space points up while window pixels count down. In an 800 x
// 600 window the centre of the view lands on (400, 300) and its top edge on y = 0. A point in
// front of the eye but beside the view still returns true, with pixels outside the window.
bool ViewInfo::project(const Vec3& p, Vec2& out) const {
    const Vec4 c = viewProjection * Vec4(p, 1.0f);
    if (c.w <= 1e-4f) return false;
    const Vec3 ndc = Vec3(c) / c.w;
    out = {(ndc.x * 0.5f + 0.5f) * float(width), (1.0f - (ndc.y * 0.5f + 0.5f)) * float(height)};
    return true;
}

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    for (auto& [m, g] : m_meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    if (m_shadowed.id) glDeleteProgram(m_shadowed.id);
    if (m_plain.id) glDeleteProgram(m_plain.id);
    if (m_backgroundProgram) glDeleteProgram(m_backgroundProgram);
    if (m_backgroundVao) glDeleteVertexArrays(1, &m_backgroundVao);
    m_fragmentCounter.release();
}

bool GlRenderer::SceneProgram::link(const char* fragment, std::string& error) {
    id = gl_program::link(shaders::kSceneVertex, fragment, error);
    if (!id) return false;
    model = at(id, "uModel");
    normal = at(id, "uNormalMatrix");
    color = at(id, "uColor");
    emission = at(id, "uEmission");
    unlit = at(id, "uUnlit");
    pointCount = at(id, "uPointCount");
    pointOrder = at(id, "uPointOrder");
    return true;
}

bool GlRenderer::init(std::string& error) {
    if (!m_shadowed.link(shaders::kShadowedFragment, error) || !m_plain.link(shaders::kPlainFragment, error))
        return false;
    m_backgroundProgram = gl_program::link(shaders::kFullScreenVertex, shaders::kBackgroundFragment, error);
    if (!m_backgroundProgram) return false;
    // Holds no attributes, but a core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &m_backgroundVao);
    return true;
}

GlRenderer::GpuMesh& GlRenderer::upload(const Mesh& m) {
    GpuMesh& g = m_meshes[&m];
    if (g.vao && g.identity == m.identity() && g.version == m.m_gpuVersion) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    std::vector<float> data;
    data.reserve(m.positions.size() * 9);
    Vec3 lo(1e30f), hi(-1e30f);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3 p = m.positions[i];
        const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
        const Color c = i < m.colors.size() ? m.colors[i] : Color{1, 1, 1, 1};
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b});
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    g.centre = m.positions.empty() ? Vec3(0) : (lo + hi) * 0.5f;
    g.low = m.positions.empty() ? Vec3(0) : lo;
    g.high = m.positions.empty() ? Vec3(0) : hi;
    g.solidRadius = m.solidRadius;
    g.slice = m.solidSlice;
    g.parts.clear();
    for (const PartRange& r : partRanges(m, GpuMesh::kMostParts)) {
        std::vector<Vec3> used;
        for (uint32_t k = r.first; k < r.end; ++k) used.push_back(m.positions[m.indices[k]]);
        g.parts.push_back({int(r.first), int(r.end - r.first), hullPoints(used, lo, hi), r.plane});
    }
    g.flatParts = std::any_of(g.parts.begin(), g.parts.end(),
                              [](const GpuMesh::Part& p) { return Vec3(p.plane) != Vec3(0); });
    g.radius = 0;
    for (const Vec3& p : m.positions) g.radius = std::max(g.radius, glm::distance(p, g.centre));
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 9 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 9 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 9 * sizeof(float),
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    g.count = int(m.indices.size());
    g.version = m.m_gpuVersion;
    g.identity = m.identity();
    return g;
}

// Everything the 3D pass reads from the scene: the renderers that reach the heights the view spans
// and the lights that are on, from the World's lists of visible things: the cost follows what is
// shown, not the thousands of hidden plates below.
void GlRenderer::gather(World& w) {
    m_items.clear();
    m_lights.clear();
    m_candidates = 0;
    const Mesh* lastMesh = nullptr;  // renderers in a row mostly share a mesh: one lookup for them
    const GpuMesh* lastGpu = nullptr;
    w.forEachVisible<MeshRenderer>([&](MeshRenderer& r) {
        if (!r.enabled || !r.mesh || r.mesh->indices.empty()) return;
        ++m_candidates;
        if (r.mesh.get() != lastMesh) {
            lastMesh = r.mesh.get();
            lastGpu = &upload(*r.mesh);
        }
        // Far above or below the view, told by the height alone: a tall tower's thousands of far
        // decorations never get their world matrices made current, nor an item of their own.
        const Transform& t = r.object().transform();
        const float y = t.worldHeightOf(lastGpu->centre), reach = lastGpu->radius * t.scaleBound();
        if (y - reach > m_viewTop || y + reach < m_viewBottom) return;
        const Material* mat = r.material.get();
        m_items.push_back({lastGpu, &r.object(), mat ? mat->color : Color{},
                           mat ? mat->emission : Color{0, 0, 0, 0}, mat && mat->unlit, r.castsShadow,
                           r.shadowFloor, r.mesh->closed});
    });
    // Lights in creation order, so that which of two equal lights leads does not depend on what
    // was shown last.
    std::vector<const Light*> lights;
    w.forEachVisible<Light>([&](Light& l) {
        if (l.enabled && l.intensity > 0) lights.push_back(&l);
    });
    std::sort(lights.begin(), lights.end(),
              [](const Light* a, const Light* b) { return a->creationOrder() < b->creationOrder(); });
    for (const Light* l : lights) {
        const bool dir = l->type == Light::Type::Directional;
        const Transform& t = l->transform();
        m_lights.push_back(
            LightRig::fromLight(dir, dir ? t.forward() : t.position(), l->color, l->intensity, l->range));
    }
}

// Keeps what touches the view, in drawing order: opaque things near to far, so the depth test
// spares hidden pixels their shading, then see-through things far to near.
// A closed mesh's parts that face away from the eye are not drawn, but a plate's whole slice
// still hides what lies beyond it.
void GlRenderer::cull(const Frustum& view, const Vec3& eye, const Vec3& forward, float nearClip) {
    m_drawn.clear();
    m_caster = Vec4(0);
    m_casterFloor = MeshRenderer::kNoShadowFloor;
    m_plates.begin(eye, forward, nearClip);
    for (const Item& it : m_items) {
        const Mat4& model = it.object->transform().localToWorld();
        const Vec3 centre = Vec3(model * Vec4(it.mesh->centre, 1));
        const float radius = it.mesh->radius * largestScale(model);
        if (!view.touches(centre, radius)) continue;
        if (it.castsShadow && m_caster.w == 0) {
            m_caster = Vec4(centre, radius);
            m_casterFloor = it.shadowFloor;
        }
        if (it.color.a >= 1.0f) m_plates.add(it.mesh->slice, model);
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        const bool skipAway = it.closed && it.mesh->flatParts;
        const Vec3 eyeInMesh = skipAway ? Vec3(glm::inverse(model) * Vec4(eye, 1)) : Vec3(0);
        for (int part = 0; part < int(it.mesh->parts.size()); ++part) {
            if (skipAway && facesAway(it.mesh->parts[size_t(part)].plane, eyeInMesh)) continue;
            m_drawn.push_back({&it, model, centre, radius, glm::distance(eye, centre), mirrored, false, part,
                               uint64_t(1) << part});
        }
    }
    leaveOutHidden(eye);
    if (shadows && m_caster.w > 0)
        for (Drawn& d : m_drawn) d.shadowed = !d.item->castsShadow && inShadow(d.centre, d.radius);
    const auto firstSeeThrough = std::partition(m_drawn.begin(), m_drawn.end(),
                                                [](const Drawn& d) { return d.item->color.a >= 1.0f; });
    std::sort(m_drawn.begin(), firstSeeThrough,
              [](const Drawn& a, const Drawn& b) { return a.depth < b.depth; });
    std::sort(firstSeeThrough, m_drawn.end(),
              [](const Drawn& a, const Drawn& b) { return a.depth > b.depth; });
}

// Leaves out the draws wholly behind the column or wholly behind a layer of plates. Plates hidden
// themselves still hide what lies beyond them: every sight line through them is stopped all the same.
void GlRenderer::leaveOutHidden(const Vec3& eye) {
    findOccluders();
    for (const Occluder& o : m_occluders) m_plates.addColumn(o.axis, o.radius, o.bottom, o.top);
    m_plates.finish();
    if (!m_occluders.empty() || !m_plates.empty())
        m_drawn.erase(std::remove_if(m_drawn.begin(), m_drawn.end(),
                                     [&](const Drawn& d) {
                                         const GpuMesh& g = *d.item->mesh;
                                         return hiddenBehindOccluder(d, eye) ||
                                                m_plates.hides(g.parts[size_t(d.part)].hull, d.model);
                                     }),
                      m_drawn.end());
    mergeParts();
}

// The parts of one thing that are left in become one draw: the runs of indices they make are
// submitted together.
void GlRenderer::mergeParts() {
    size_t kept = 0;
    for (size_t i = 0; i < m_drawn.size(); ++i) {
        Drawn& last = m_drawn[kept > 0 ? kept - 1 : 0];
        if (kept > 0 && m_drawn[i].item == last.item) {
            last.parts |= m_drawn[i].parts;
            continue;
        }
        m_drawn[kept++] = m_drawn[i];
    }
    m_drawn.resize(kept);
}

// The opaque upright solids in view whose matrix keeps them upright and round: turned about y,
// scaled alike across, stretched or flipped along y.
void GlRenderer::findOccluders() {
    m_occluders.clear();
    for (const Drawn& d : m_drawn) {
        const GpuMesh& g = *d.item->mesh;
        if (g.solidRadius <= 0 || d.item->color.a < 1.0f) continue;
        const Vec3 across(d.model[0]), up(d.model[1]), deep(d.model[2]);
        const float a = glm::length(across), c = glm::length(deep);
        if (a <= 0 || c <= 0 || std::fabs(across.y) > 1e-4f * a || std::fabs(deep.y) > 1e-4f * c ||
            glm::length(Vec2(up.x, up.z)) > 1e-4f * std::fabs(up.y))
            continue;
        const Vec3 low = Vec3(d.model * Vec4(0, g.low.y, 0, 1)),
                   high = Vec3(d.model * Vec4(0, g.high.y, 0, 1));
        m_occluders.push_back({Vec2(low.x, low.z), g.solidRadius * std::min(a, c), std::min(low.y, high.y),
                               std::max(low.y, high.y), d.item});
    }
}

// Whether every corner of a draw's bounding box lies behind an occluder: the sight line from the
// eye enters the cylinder's side before reaching the corner. The solid and what it hides together
// form a convex set, so the box, and the mesh inside it, are hidden too.
bool GlRenderer::hiddenBehindOccluder(const Drawn& d, const Vec3& eye) const {
    const GpuMesh& g = *d.item->mesh;
    for (const Occluder& o : m_occluders) {
        if (o.item == d.item) continue;
        const Vec2 from = Vec2(eye.x, eye.z) - o.axis;
        const float outside = glm::dot(from, from) - o.radius * o.radius;
        if (outside <= 0) continue;  // the eye is inside it
        bool all = true;
        for (int i = 0; i < 8 && all; ++i) {
            const Vec3 local(i & 1 ? g.high.x : g.low.x, i & 2 ? g.high.y : g.low.y,
                             i & 4 ? g.high.z : g.low.z);
            const Vec3 p = Vec3(d.model * Vec4(local, 1));
            const Vec2 step = Vec2(p.x, p.z) - Vec2(eye.x, eye.z);
            const float a = glm::dot(step, step), b = 2 * glm::dot(from, step);
            const float disc = b * b - 4 * a * outside;
            if (a <= 0 || disc <= 0) {
                all = false;
                break;
            }
            const float enter = (-b - std::sqrt(disc)) / (2 * a);  // along the sight line, 0 eye .. 1 corner
            const float y = eye.y + enter * (p.y - eye.y);
            all = enter > 0 && enter < 1 && y > o.bottom && y < o.top;
        }
        if (all) return true;
    }
    return false;
}

// The lowest and highest world heights the view reaches: its eight corners, near and far.
void GlRenderer::heightsInView(const Mat4& viewProjection) {
    // Takes the corners of the clip cube back to world space. The bits of i choose the signs, so i
    // = 5 is (1, -1, 1), and the division by w undoes the perspective.
    const Mat4 toWorld = glm::inverse(viewProjection);
    m_viewBottom = 1e30f;
    m_viewTop = -1e30f;
    for (int i = 0; i < 8; ++i) {
        const Vec4 corner = toWorld * Vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        const float y = corner.y / corner.w;
        m_viewBottom = std::min(m_viewBottom, y);
        m_viewTop = std::max(m_viewTop, y);
    }
}

// Whether a sphere reaches the column under the caster that its contact shadow darkens: within
// 1.15 radii across, from 0.6 to 12 radii below its centre.
bool GlRenderer::inShadow(const Vec3& centre, float radius) const {
    const float r = m_caster.w;
    const float across = glm::length(Vec2(centre.x - m_caster.x, centre.z - m_caster.z));
    if (across - radius > 1.15f * r) return false;
    const float top = m_caster.y - 0.6f * r, bottom = std::max(m_caster.y - 12.0f * r, m_casterFloor);
    return centre.y - radius < top && centre.y + radius > bottom;
}

void GlRenderer::setFrameUniforms(unsigned p, const ViewInfo& view, const Vec3& eye) {
    glUseProgram(p);
    const RenderSettings& rs = m_renderSettings;
    glUniformMatrix4fv(at(p, "uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(at(p, "uEye"), 1, glm::value_ptr(eye));
    const Vec3 ambient = rgb(rs.ambientLight);
    glUniform3fv(at(p, "uAmbient"), 1, glm::value_ptr(ambient));
    Vec3 sunDir[LightRig::kDirectional] = {Vec3(0, -1, 0), Vec3(0, -1, 0)};
    Vec3 sunColour[LightRig::kDirectional] = {Vec3(0), Vec3(0)};
    for (size_t i = 0; i < m_rig.directional().size(); ++i) {
        sunDir[i] = m_rig.directional()[i].vector;
        sunColour[i] = m_rig.directional()[i].radiance;
    }
    glUniform1i(at(p, "uSunCount"), int(m_rig.directional().size()));
    glUniform3fv(at(p, "uSunDir"), LightRig::kDirectional, glm::value_ptr(sunDir[0]));
    glUniform3fv(at(p, "uSunColor"), LightRig::kDirectional, glm::value_ptr(sunColour[0]));
    Vec3 pointPos[LightRig::kPoints] = {}, pointColour[LightRig::kPoints] = {};
    float pointRange[LightRig::kPoints] = {1, 1, 1, 1};
    for (size_t i = 0; i < m_rig.points().size(); ++i) {
        pointPos[i] = m_rig.points()[i].vector;
        pointColour[i] = m_rig.points()[i].radiance;
        pointRange[i] = m_rig.points()[i].range;
    }
    glUniform3fv(at(p, "uPointPos"), LightRig::kPoints, glm::value_ptr(pointPos[0]));
    glUniform3fv(at(p, "uPointColor"), LightRig::kPoints, glm::value_ptr(pointColour[0]));
    glUniform1fv(at(p, "uPointRange"), LightRig::kPoints, pointRange);
    glUniform1i(at(p, "uFog"), rs.fog ? 1 : 0);
    glUniform2f(at(p, "uFogRange"), rs.fogStartDistance, rs.fogEndDistance);
    const Vec3 fogColour = rgb(rs.fogColor);
    glUniform3fv(at(p, "uFogColor"), 1, glm::value_ptr(fogColour));
    glUniform1f(at(p, "uExposure"), m_rig.exposure());
    if (const GLint caster = at(p, "uCaster"); caster >= 0) glUniform4fv(caster, 1, glm::value_ptr(m_caster));
    if (const GLint floor = at(p, "uShadowFloor"); floor >= 0) glUniform1f(floor, m_casterFloor);
}

void GlRenderer::drawItems(std::vector<Drawn>::const_iterator from, std::vector<Drawn>::const_iterator to,
                           bool opaque) {
    m_current = 0;
    for (auto d = from; d != to; ++d) {
        const Item& it = *d->item;
        // Each state is set only when it changes from the draw before.
        if (d == from || it.closed != (d - 1)->item->closed) {
            if (it.closed)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        if (it.closed && (d == from || !(d - 1)->item->closed || d->mirrored != (d - 1)->mirrored))
            glFrontFace(d->mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(it.mesh->vao);
        const DrawState state = drawState(*d);
        if (!d->shadowed || m_shadowRect.w == 0) {
            drawWith(m_plain, *d, state);
        } else if (!opaque || m_shadowRectIsWhole) {
            drawWith(m_shadowed, *d, state);
        } else {
            // Shaded for the shadow only where it can fall; then the rest of the draw, whose pixels
            // inside that rectangle the depth test now turns away before they are shaded again.
            glEnable(GL_SCISSOR_TEST);
            glScissor(m_shadowRect.x, m_shadowRect.y, m_shadowRect.w, m_shadowRect.h);
            drawWith(m_shadowed, *d, state);
            glDisable(GL_SCISSOR_TEST);
            drawWith(m_plain, *d, state);
        }
    }
}

GlRenderer::DrawState GlRenderer::drawState(const Drawn& d) const {
    DrawState state;
    state.normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
    const int mask = d.item->unlit ? 0 : m_rig.pointMask(d.centre, d.radius);
    for (int i = 0; i < LightRig::kPoints; ++i)
        if (mask & (1 << i)) state.pointOrder[state.pointCount++] = i;
    return state;
}

void GlRenderer::drawWith(const SceneProgram& p, const Drawn& d, const DrawState& state) {
    const Item& it = *d.item;
    if (m_current != p.id) {
        m_current = p.id;
        glUseProgram(p.id);
    }
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniformMatrix3fv(p.normal, 1, GL_FALSE, glm::value_ptr(state.normal));
    glUniform4f(p.color, it.color.r, it.color.g, it.color.b, it.color.a);
    glUniform4f(p.emission, it.emission.r, it.emission.g, it.emission.b, it.emission.a);
    glUniform1i(p.unlit, it.unlit ? 1 : 0);
    glUniform1i(p.pointCount, state.pointCount);
    if (state.pointCount > 0) glUniform4iv(p.pointOrder, 1, state.pointOrder);
    // Each run of parts in a row is one range of indices: a mesh's parts follow one another.
    GLsizei counts[GpuMesh::kMostParts / 2];
    const void* offsets[GpuMesh::kMostParts / 2];
    GLsizei runs = 0;
    for (uint64_t left = d.parts; left != 0;) {
        const int first = std::countr_zero(left);
        const int end = first + std::countr_one(left >> first);
        const GpuMesh::Part& a = it.mesh->parts[size_t(first)];
        const GpuMesh::Part& b = it.mesh->parts[size_t(end - 1)];
        counts[runs] = b.first + b.count - a.first;
        offsets[runs++] = reinterpret_cast<const void*>(size_t(a.first) * sizeof(uint32_t));
        left &= end < 64 ? ~uint64_t(0) << end : 0;
    }
#ifdef __EMSCRIPTEN__
    for (GLsizei i = 0; i < runs; ++i) glDrawElements(GL_TRIANGLES, counts[i], GL_UNSIGNED_INT, offsets[i]);
#else
    glMultiDrawElements(GL_TRIANGLES, counts, GL_UNSIGNED_INT, offsets, runs);
#endif
}

// The window rectangle the contact shadow can darken: the box under the caster that the shadow
// shader fades out at its sides, projected. Whole when a corner of the box lies behind the eye.
void GlRenderer::findShadowRect(const Mat4& viewProjection, int width, int height) {
    m_shadowRect = {};
    m_shadowRectIsWhole = false;
    if (!shadows || m_caster.w == 0) return;
    const float r = m_caster.w, across = 1.15f * r;
    Vec2 low(1e30f), high(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const float y = i & 2 ? std::max(m_caster.y - 12.0f * r, m_casterFloor) : m_caster.y - 0.6f * r;
        const Vec3 corner(m_caster.x + (i & 1 ? across : -across), y,
                          m_caster.z + (i & 4 ? across : -across));
        const Vec4 c = viewProjection * Vec4(corner, 1);
        if (c.w <= 1e-4f) {
            m_shadowRect = {0, 0, width, height};
            m_shadowRectIsWhole = true;
            return;
        }
        const Vec2 ndc = Vec2(c) / c.w;
        low = glm::min(low, ndc);
        high = glm::max(high, ndc);
    }
    // A pixel of margin on each side, against rounding at the rectangle's edge.
    const int x0 = std::max(0, int(std::floor((low.x * 0.5f + 0.5f) * float(width))) - 1);
    const int y0 = std::max(0, int(std::floor((low.y * 0.5f + 0.5f) * float(height))) - 1);
    const int x1 = std::min(width, int(std::ceil((high.x * 0.5f + 0.5f) * float(width))) + 1);
    const int y1 = std::min(height, int(std::ceil((high.y * 0.5f + 0.5f) * float(height))) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    m_shadowRect = {x0, y0, x1 - x0, y1 - y0};
    m_shadowRectIsWhole = m_shadowRect.w == width && m_shadowRect.h == height;
}

// The camera's backdrop wall as its four corners are lit, averaged: the colour the wall would show.
Color GlRenderer::backdropColour(const Camera& cam) const {
    const Mat4& toWorld = cam.transform().localToWorld();
    const Vec3 eye = cam.transform().position();
    const Vec3 normal = -cam.transform().forward();
    const Vec3 centre = Vec3(toWorld * Vec4(0, 0, cam.backdropDistance, 1));
    const Material& m = *cam.backdrop;
    Vec3 sum(0);
    Vec3 corners[4];
    float reach = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 half = cam.backdropHalfSize * Vec2(i & 1 ? 1 : -1, i & 2 ? 1 : -1);
        corners[i] = Vec3(toWorld * Vec4(half, cam.backdropDistance, 1));
        reach = std::max(reach, glm::distance(corners[i], centre));
    }
    const int points = m.unlit ? 0 : m_rig.pointMask(centre, reach);
    for (const Vec3& c : corners)
        sum += backdrop_light::at(c, normal, eye, rgb(m.color), rgb(m.emission), m.unlit, points, m_rig,
                                  m_renderSettings);
    sum *= 0.25f;
    return {sum.x, sum.y, sum.z, 1};
}

void GlRenderer::drawBackground(const Color& c) {
    const Vec3 mid = rgb(c);
    // The top is lighter and slightly bluer, capped at 1, the bottom darker. The camera's default
    // (0.1, 0.1, 0.15) gives a top of (0.2, 0.21, 0.315) and a bottom of (0.045, 0.045, 0.0675).
    const Vec3 top = glm::min(mid * 1.7f + Vec3(0.03f, 0.04f, 0.06f), Vec3(1.0f));
    const Vec3 bottom = mid * 0.45f;
    // At the far plane, after the opaque scene: only the pixels nothing covers are shaded.
    glEnable(GL_DEPTH_TEST);
    // The cleared depth is the far plane's own, so GL_LESS would reject the background everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(m_backgroundProgram);
    glUniform3fv(at(m_backgroundProgram, "uTop"), 1, glm::value_ptr(top));
    glUniform3fv(at(m_backgroundProgram, "uBottom"), 1, glm::value_ptr(bottom));
    glBindVertexArray(m_backgroundVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Both must be put back: glClear skips the depth buffer while depth writes are off, and the
    // split shadow draws need GL_LESS.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

ViewInfo GlRenderer::draw(World& w, int width, int height) {
    const Camera* cam = w.firstVisible<Camera>();
    m_renderSettings = w.renderSettings();

    ViewInfo view;
    view.width = width;
    view.height = height;
    Color background{0.08f, 0.09f, 0.14f, 1};
    bool sky = true;
    Mat4 viewMatrix(1.0f);
    Vec3 eye(0, 0, -10), forward(0, 0, 1);
    float fov = 60, nearClip = 0.1f, farClip = 200;
    if (cam) {
        background = cam->background;
        sky = cam->sky;
        fov = cam->fieldOfView;
        nearClip = cam->nearClip;
        farClip = cam->farClip;
        const Transform& t = cam->transform();
        eye = t.position();
        forward = t.forward();
        viewMatrix = glm::inverse(glm::translate(Mat4(1.0f), eye) * glm::mat4_cast(t.rotation()));
        view.hasCamera = true;
    }
    const Mat4 projection = glm::perspectiveLH_NO(
        glm::radians(fov), float(width) / float(std::max(height, 1)), nearClip, farClip);
    view.viewProjection = projection * viewMatrix;
    const Frustum frustum(view.viewProjection);
    heightsInView(view.viewProjection);
    gather(w);
    m_rig.choose(m_lights, rgb(m_renderSettings.ambientLight), frustum);
    cull(frustum, eye, forward, nearClip);
    findShadowRect(view.viewProjection, width, height);
    if (cam && cam->backdrop) {
        background = backdropColour(*cam);
        sky = false;
    }

    glViewport(0, 0, width, height);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setFrameUniforms(m_shadowed.id, view, eye);
    setFrameUniforms(m_plain.id, view, eye);

    const auto firstSeeThrough =
        std::find_if(m_drawn.begin(), m_drawn.end(), [](const Drawn& d) { return d.item->color.a < 1.0f; });
    const bool counting = countFragments && m_fragmentCounter.begin();
    glDisable(GL_BLEND);
    drawItems(m_drawn.begin(), firstSeeThrough, true);
    if (sky) drawBackground(background);
    glEnable(GL_BLEND);
    drawItems(firstSeeThrough, m_drawn.end(), false);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glUseProgram(0);
    int triangles = 0;
    for (const Drawn& d : m_drawn)
        for (size_t i = 0; i < d.item->mesh->parts.size(); ++i)
            if (d.parts >> i & 1) triangles += d.item->mesh->parts[i].count / 3;
    m_stats = {m_candidates,     int(m_drawn.size()),
               triangles,        int(m_rig.points().size()),
               m_rig.exposure(), counting ? m_fragmentCounter.end() : -1};
    return view;
}
