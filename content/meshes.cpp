// Generated meshes. Triangles wind clockwise seen from outside (the left-handed convention of the
// scene). Flat faces carry their own normals so that they light flat; curved ones (the column's
// side, the plates' rims, the sphere) carry the surface's normal at each corner and shade smooth. Meshes are
// cached by their arguments: a tower of 900 plates shares a dozen wedge meshes.
#include "content/meshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/render/mesh.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kTrapStripe = 0.45f;  // shade of a trap's dark stripes, times its material colour
constexpr float kInnerGround = 0.7f;  // a drawn plate's inner part, as a share of its ground from the column
// Angular pieces of a drawn plate segment. More let more of a segment be left out where the plates
// in front hide it, but four shaded only 6 % fewer pixels and drew no faster a frame.
constexpr int kPlatePieces = 1;
// The angular step of a drawn plate or pane: a rim of 36 sides stays within a pixel of the circle in
// a 540-wide picture, with a quarter fewer triangles to set up than the colliders' 7.5-degree steps.
// Trap plates keep their narrower steps, which carry their stripes.
constexpr float kDrawnStepDegrees = 10.0f;

// Builds a mesh face by face.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name) : m_mesh(std::make_shared<Mesh>()) {
        m_mesh->name = std::move(name);
    }

    // A flat quad a-b-c-d, clockwise seen from the side its normal points to.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        const Vec3 n = faceNormal(a, b, c);
        const uint32_t i = vertex(a, n);
        vertex(b, n);
        vertex(c, n);
        vertex(d, n);
        triangle(i, i + 1, i + 2);
        triangle(i, i + 2, i + 3);
    }
    // A quad of a curved surface: each corner keeps the surface's own normal there, so that
    // neighbouring quads shade as one smooth surface instead of facets.
    void smoothQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 na, Vec3 nb, Vec3 nc, Vec3 nd) {
        const uint32_t i = vertex(a, na);
        vertex(b, nb);
        vertex(c, nc);
        vertex(d, nd);
        triangle(i, i + 1, i + 2);
        triangle(i, i + 2, i + 3);
    }
    void tri(Vec3 a, Vec3 b, Vec3 c) {
        const Vec3 n = faceNormal(a, b, c);
        const uint32_t i = vertex(a, n);
        vertex(b, n);
        vertex(c, n);
        triangle(i, i + 1, i + 2);
    }
    uint32_t vertex(Vec3 p, Vec3 n) {
        m_mesh->positions.push_back(p);
        m_mesh->normals.push_back(n);
        if (m_tinted) m_mesh->colors.push_back(m_tint);
        return uint32_t(m_mesh->positions.size() - 1);
    }
    // Paints the vertices made from now on (white before the first call).
    void tint(Color c) {
        if (!m_tinted) m_mesh->colors.assign(m_mesh->positions.size(), Color{1, 1, 1, 1});
        m_tinted = true;
        m_tint = c;
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        m_mesh->indices.insert(m_mesh->indices.end(), {a, b, c});
    }
    [[nodiscard]] size_t indexCount() const { return m_mesh->indices.size(); }
    // Every mesh made here is a closed solid wound clockwise from outside.
    std::shared_ptr<Mesh> done() {
        m_mesh->closed = true;
        return std::move(m_mesh);
    }

private:
    // Clockwise seen from outside in the left-handed scene: the normal is (b - a) x (c - a), as
    // the left-handed engines compute it.
    static Vec3 faceNormal(Vec3 a, Vec3 b, Vec3 c) {
        const Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        return len > 0 ? n / len : Vec3(0, 1, 0);
    }
    std::shared_ptr<Mesh> m_mesh;
    bool m_tinted = false;  // the mesh carries vertex colours
    Color m_tint{1, 1, 1, 1};
};

// A point at angle a (degrees, 0 along +z, growing towards +x as a y rotation turns), radius r.
Vec3 polar(float aDegrees, float r, float y) {
    const float a = aDegrees * kPi / 180.0f;
    return {r * std::sin(a), y, r * std::cos(a)};
}

template <class Key, class Make>
std::shared_ptr<Mesh> cached(const Key& key, Make make) {
    static std::map<Key, std::shared_ptr<Mesh>> cache;  // main thread only, like every scene build
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    return cache.emplace(key, make()).first->second;
}

// A wedge; with a stripe shade below 1, every other step is darkened by it, so the wedge carries
// stripes whatever colour its material has.
std::shared_ptr<Mesh> makeWedge(float a0, float a1, float r0, float r1, float h, float stripe = 1) {
    MeshBuilder b("wedge");
    const bool striped = stripe < 1;
    const float stepDegrees = striped ? 5.0f : 7.5f;
    const int steps = std::max(1, int(std::ceil(std::fabs(a1 - a0) / stepDegrees)));
    const float top = h * 0.5f, bottom = -h * 0.5f;
    for (int s = 0; s < steps; ++s) {
        if (striped) b.tint(s % 2 == 0 ? Color{1, 1, 1, 1} : Color{stripe, stripe, stripe, 1});
        const float u = a0 + (a1 - a0) * float(s) / float(steps);
        const float v = a0 + (a1 - a0) * float(s + 1) / float(steps);
        b.quad(polar(u, r0, top), polar(u, r1, top), polar(v, r1, top), polar(v, r0, top));
        b.quad(polar(u, r0, bottom), polar(v, r0, bottom), polar(v, r1, bottom), polar(u, r1, bottom));
        const Vec3 outU = polar(u, 1, 0), outV = polar(v, 1, 0);  // the rims' normals
        b.smoothQuad(polar(u, r1, top), polar(u, r1, bottom), polar(v, r1, bottom), polar(v, r1, top), outU,
                     outU, outV, outV);
        b.smoothQuad(polar(u, r0, top), polar(v, r0, top), polar(v, r0, bottom), polar(u, r0, bottom), -outU,
                     -outV, -outV, -outU);
    }
    if (striped) b.tint(Color{1, 1, 1, 1});
    b.quad(polar(a0, r0, top), polar(a0, r0, bottom), polar(a0, r1, bottom), polar(a0, r1, top));
    b.quad(polar(a1, r0, top), polar(a1, r1, top), polar(a1, r1, bottom), polar(a1, r0, bottom));
    return b.done();
}

// The drawn plate segment: the wedge's outline and its outer rim, made of as few triangles as its
// outline allows. Its inner side lies against the column, which hides it from every view, so the
// top and bottom run on in to the axis as fans of a triangle per step (no long thin quads, no
// inner rim), and the ends stop at the column. It is drawn in parts, in angular pieces: the top's
// inner ground, the top's band, the rim with the ends beside the band, the ends beside the inner
// ground, the bottom's band and the bottom's inner ground. The plates in front hide the inner
// ground far more often than the band, and a plate below the eye shows only its top and sides (one
// above, only its bottom and sides): the renderer leaves out each part that is hidden or faces
// away, and in this order what is left of a piece is mostly one run of indices. Only drawn:
// colliders keep the plain wedge.
class PlateSegmentBuilder {
public:
    PlateSegmentBuilder(float a0, float a1, float r0, float r1, float h, float stripe, int pieces,
                        meshes::Ends ends = meshes::Ends::both)
        : m_b("plate segment"),
          m_a0(a0),
          m_a1(a1),
          m_r0(r0),
          m_r1(r1),
          m_rm(r0 + (r1 - r0) * kInnerGround),
          m_top(h * 0.5f),
          m_bottom(-h * 0.5f),
          m_stripe(stripe),
          m_steps(std::max(1, int(std::ceil(std::fabs(a1 - a0) / (stripe < 1 ? 5.0f : kDrawnStepDegrees))))),
          m_pieces(std::clamp(pieces, 1, m_steps)),
          m_ends(ends) {}

    std::shared_ptr<Mesh> build() {
        const Vec4 up(0, 1, 0, m_top), down(0, -1, 0, -m_bottom), sides(0);
        for (int piece = 0; piece < m_pieces; ++piece) {
            const int s0 = m_steps * piece / m_pieces, s1 = m_steps * (piece + 1) / m_pieces;
            if (s0 == s1) continue;
            part(up, [&] { innerGround(s0, s1, m_top); });
            part(up, [&] { band(s0, s1, m_top); });
            part(sides, [&] { rim(s0, s1); });
            part(sides, [&] { ends(s0, s1, m_r0, m_rm); });
            part(down, [&] { band(s0, s1, m_bottom); });
            part(down, [&] { innerGround(s0, s1, m_bottom); });
        }
        auto mesh = m_b.done();
        mesh->partStarts.assign(m_starts.begin() + 1, m_starts.end());
        mesh->partPlanes = m_planes;
        // Solid from the axis out to its rim's chords: the plates in front of what it covers hide it.
        const float reach = m_r1 * std::cos(0.5f * std::fabs(m_a1 - m_a0) / float(m_steps) * kPi / 180.0f);
        mesh->solidSlice = {std::min(m_a0, m_a1), std::max(m_a0, m_a1), reach, m_bottom, m_top};
        return mesh;
    }

private:
    // A part made by make, whose faces all lie in the plane given (zero: they face several ways).
    template <class Make>
    void part(Vec4 plane, Make make) {
        m_starts.push_back(uint32_t(m_b.indexCount()));
        m_planes.push_back(plane);
        make();
    }
    float angle(int s) const { return m_a0 + (m_a1 - m_a0) * float(s) / float(m_steps); }
    void shade(int s) {
        if (m_stripe < 1) m_b.tint(s % 2 == 0 ? Color{1, 1, 1, 1} : Color{m_stripe, m_stripe, m_stripe, 1});
    }
    void plain() {
        if (m_stripe < 1) m_b.tint(Color{1, 1, 1, 1});
    }
    // The top's or the bottom's ground from the axis to the middle radius, over steps s0..s1.
    void innerGround(int s0, int s1, float y) {
        const Vec3 axis(0, y, 0);
        for (int s = s0; s < s1; ++s) {
            shade(s);
            const float u = angle(s), v = angle(s + 1);
            if (y > 0)
                m_b.tri(axis, polar(u, m_rm, y), polar(v, m_rm, y));
            else
                m_b.tri(axis, polar(v, m_rm, y), polar(u, m_rm, y));
        }
        plain();
    }
    // The top's or the bottom's band from the middle radius to the rim.
    void band(int s0, int s1, float y) {
        for (int s = s0; s < s1; ++s) {
            shade(s);
            const float u = angle(s), v = angle(s + 1);
            if (y > 0)
                m_b.quad(polar(u, m_rm, y), polar(u, m_r1, y), polar(v, m_r1, y), polar(v, m_rm, y));
            else
                m_b.quad(polar(u, m_rm, y), polar(v, m_rm, y), polar(v, m_r1, y), polar(u, m_r1, y));
        }
        plain();
    }
    // The rim, and the segment's flat ends beside the band.
    void rim(int s0, int s1) {
        for (int s = s0; s < s1; ++s) {
            shade(s);
            const float u = angle(s), v = angle(s + 1);
            const Vec3 outU = polar(u, 1, 0), outV = polar(v, 1, 0);  // the rim's normals
            m_b.smoothQuad(polar(u, m_r1, m_top), polar(u, m_r1, m_bottom), polar(v, m_r1, m_bottom),
                           polar(v, m_r1, m_top), outU, outU, outV, outV);
        }
        plain();
        ends(s0, s1, m_rm, m_r1);
    }
    // The segment's flat ends between radii ra and rb, where steps s0..s1 reach them. Split where
    // the grounds meet their bands, so that the ends' edges share the grounds' corners (no
    // pixel-wide cracks along them), and apart: the plates in front hide the ends beside the inner
    // ground far more often than those beside the band.
    void ends(int s0, int s1, float ra, float rb) {
        if (s0 == 0 && (int(m_ends) & int(meshes::Ends::first)))
            m_b.quad(polar(m_a0, ra, m_top), polar(m_a0, ra, m_bottom), polar(m_a0, rb, m_bottom),
                     polar(m_a0, rb, m_top));
        if (s1 == m_steps && (int(m_ends) & int(meshes::Ends::last)))
            m_b.quad(polar(m_a1, ra, m_top), polar(m_a1, rb, m_top), polar(m_a1, rb, m_bottom),
                     polar(m_a1, ra, m_bottom));
    }

    MeshBuilder m_b;
    float m_a0, m_a1, m_r0, m_r1, m_rm, m_top, m_bottom, m_stripe;
    int m_steps;
    int m_pieces;                    // angular pieces, each of whole steps
    meshes::Ends m_ends;             // the flat ends it has
    std::vector<uint32_t> m_starts;  // each part's first index
    std::vector<Vec4> m_planes;      // each part's plane
};

std::shared_ptr<Mesh> makePlateSegment(float a0, float a1, float r0, float r1, float h, float stripe = 1,
                                       int pieces = kPlatePieces) {
    return PlateSegmentBuilder(a0, a1, r0, r1, h, stripe, pieces).build();
}

// A segment without some of its ends carries the one with both, for when it breaks away.
template <class Whole>
std::shared_ptr<Mesh> withStandalone(std::shared_ptr<Mesh> mesh, meshes::Ends ends, Whole whole) {
    if (ends != meshes::Ends::both) mesh->standalone = whole();
    return mesh;
}

std::shared_ptr<Mesh> makeCylinder(float radius, float height, int sides) {
    MeshBuilder b("cylinder");
    sides = std::max(3, sides);
    const float top = height * 0.5f, bottom = -height * 0.5f;
    for (int s = 0; s < sides; ++s) {
        const float u = 360.0f * float(s) / float(sides), v = 360.0f * float(s + 1) / float(sides);
        const Vec3 nu = polar(u, 1, 0), nv = polar(v, 1, 0);
        b.smoothQuad(polar(u, radius, top), polar(u, radius, bottom), polar(v, radius, bottom),
                     polar(v, radius, top), nu, nu, nv, nv);
        b.tri(Vec3(0, top, 0), polar(u, radius, top), polar(v, radius, top));
        b.tri(Vec3(0, bottom, 0), polar(v, radius, bottom), polar(u, radius, bottom));
    }
    auto mesh = b.done();
    mesh->solidRadius = radius * std::cos(3.14159265f / float(sides));  // its flat sides' nearest reach
    return mesh;
}

// A UV sphere with smooth normals: a grid of rings by segments, poles included.
std::shared_ptr<Mesh> makeSphere(float radius, int rings, int segments) {
    MeshBuilder b("sphere");
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    for (int r = 0; r <= rings; ++r) {
        const float theta = kPi * float(r) / float(rings);  // 0 at the top pole
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * kPi * float(s) / float(segments);
            const Vec3 n(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
            b.vertex(n * radius, n);
        }
    }
    const auto at = [&](int r, int s) { return uint32_t(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            if (r > 0) b.triangle(at(r, s), at(r + 1, s), at(r, s + 1));
            if (r < rings - 1) b.triangle(at(r, s + 1), at(r + 1, s), at(r + 1, s + 1));
        }
    }
    return b.done();
}

std::shared_ptr<Mesh> makeBox(float x, float y, float z) {
    MeshBuilder b("box");
    const Vec3 h(x * 0.5f, y * 0.5f, z * 0.5f);
    const auto p = [&](float sx, float sy, float sz) { return Vec3(sx * h.x, sy * h.y, sz * h.z); };
    b.quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1));      // top
    b.quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1));  // bottom
    b.quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1));  // front (-z)
    b.quad(p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1));      // back (+z)
    b.quad(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1));  // left (-x)
    b.quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1));      // right (+x)
    return b.done();
}

std::shared_ptr<Mesh> makeGem(float size) {
    MeshBuilder b("gem");
    const float s = size * 0.5f;
    const Vec3 top(0, s, 0), bottom(0, -s, 0);
    const Vec3 ring[4] = {{0, 0, s}, {s, 0, 0}, {0, 0, -s}, {-s, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        const Vec3 a = ring[i], c = ring[(i + 1) % 4];
        b.tri(top, a, c);
        b.tri(bottom, c, a);
    }
    return b.done();
}
}  // namespace

namespace meshes {
std::shared_ptr<Mesh> wedge(float a0Degrees, float a1Degrees, float r0, float r1, float h) {
    return cached(std::make_tuple(a0Degrees, a1Degrees, r0, r1, h),
                  [&] { return makeWedge(a0Degrees, a1Degrees, r0, r1, h); });
}
std::shared_ptr<Mesh> trapWedge(float a0Degrees, float a1Degrees, float r0, float r1, float h) {
    return cached(std::make_tuple(a0Degrees, a1Degrees, r0, r1, h, kTrapStripe),
                  [&] { return makeWedge(a0Degrees, a1Degrees, r0, r1, h, kTrapStripe); });
}
std::shared_ptr<Mesh> plateSegment(float a0Degrees, float a1Degrees, float r0, float r1, float h, Ends ends) {
    return cached(std::make_tuple(a0Degrees, a1Degrees, r0, r1, h, 1.0f, 'p', int(ends)), [&] {
        return withStandalone(
            PlateSegmentBuilder(a0Degrees, a1Degrees, r0, r1, h, 1, kPlatePieces, ends).build(), ends,
            [&] { return plateSegment(a0Degrees, a1Degrees, r0, r1, h); });
    });
}
std::shared_ptr<Mesh> trapPlateSegment(float a0Degrees, float a1Degrees, float r0, float r1, float h,
                                       Ends ends) {
    return cached(std::make_tuple(a0Degrees, a1Degrees, r0, r1, h, kTrapStripe, 'p', int(ends)), [&] {
        return withStandalone(
            PlateSegmentBuilder(a0Degrees, a1Degrees, r0, r1, h, kTrapStripe, kPlatePieces, ends).build(),
            ends, [&] { return trapPlateSegment(a0Degrees, a1Degrees, r0, r1, h); });
    });
}
std::shared_ptr<Mesh> plateSegmentInPieces(float a0Degrees, float a1Degrees, float r0, float r1, float h,
                                           int pieces) {
    return makePlateSegment(a0Degrees, a1Degrees, r0, r1, h, 1, pieces);
}
std::shared_ptr<Mesh> cylinder(float radius, float height, int sides) {
    return cached(std::make_tuple(radius, height, sides),
                  [&] { return makeCylinder(radius, height, sides); });
}
std::shared_ptr<Mesh> sphere(float radius, int rings, int segments) {
    return cached(std::make_tuple(radius, rings, segments),
                  [&] { return makeSphere(radius, rings, segments); });
}
std::shared_ptr<Mesh> box(float x, float y, float z) {
    return cached(std::make_tuple(x, y, z), [&] { return makeBox(x, y, z); });
}
std::shared_ptr<Mesh> gem(float size) {
    return cached(size, [&] { return makeGem(size); });
}
}  // namespace meshes

namespace {
constexpr float kPaneInnerGround = 0.7f;  // a pane's inner part, as a share of its ground from the column

// A pane of glass in a plate's gap, drawn only: the drawn plate segment's shape in one tint, its
// top and bottom fanned in from the axis (the column hides the inner run), its outer rim, and no
// inner rim. Closed, so that only the faces towards the eye are blended over what lies behind. In
// two parts, the inner ground and the outer band, so that the renderer leaves out the inner one
// where the ring above hides it. It fills nothing solidly: no plate in front is hidden by it.
std::shared_ptr<Mesh> makeGlassPane(float a0, float a1, float r0, float r1, float h) {
    MeshBuilder b("glass pane");
    const int steps = std::max(1, int(std::ceil(std::fabs(a1 - a0) / kDrawnStepDegrees)));
    const float top = h * 0.5f, bottom = -h * 0.5f, rm = r0 + (r1 - r0) * kPaneInnerGround;
    const auto angle = [&](int s) { return a0 + (a1 - a0) * float(s) / float(steps); };
    const auto ends = [&](float ra, float rb) {
        b.quad(polar(a0, ra, top), polar(a0, ra, bottom), polar(a0, rb, bottom), polar(a0, rb, top));
        b.quad(polar(a1, ra, top), polar(a1, rb, top), polar(a1, rb, bottom), polar(a1, ra, bottom));
    };
    for (int s = 0; s < steps; ++s) {
        const float u = angle(s), v = angle(s + 1);
        b.tri(Vec3(0, top, 0), polar(u, rm, top), polar(v, rm, top));
        b.tri(Vec3(0, bottom, 0), polar(v, rm, bottom), polar(u, rm, bottom));
    }
    ends(r0, rm);
    const auto outer = uint32_t(b.indexCount());
    for (int s = 0; s < steps; ++s) {
        const float u = angle(s), v = angle(s + 1);
        b.quad(polar(u, rm, top), polar(u, r1, top), polar(v, r1, top), polar(v, rm, top));
        b.quad(polar(u, rm, bottom), polar(v, rm, bottom), polar(v, r1, bottom), polar(u, r1, bottom));
        const Vec3 outU = polar(u, 1, 0), outV = polar(v, 1, 0);  // the rim's normals
        b.smoothQuad(polar(u, r1, top), polar(u, r1, bottom), polar(v, r1, bottom), polar(v, r1, top), outU,
                     outU, outV, outV);
    }
    ends(rm, r1);
    auto mesh = b.done();
    mesh->partStarts = {outer};
    return mesh;
}
}  // namespace

namespace meshes {
std::shared_ptr<Mesh> glassPane(float a0Degrees, float a1Degrees, float r0, float r1, float h) {
    return cached(std::make_tuple(a0Degrees, a1Degrees, r0, r1, h, 'g'),
                  [&] { return makeGlassPane(a0Degrees, a1Degrees, r0, r1, h); });
}
}  // namespace meshes
