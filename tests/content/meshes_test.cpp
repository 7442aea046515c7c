// Generated meshes: closed solids whose faces point outwards, with unit normals, shared by argument.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "content/meshes.h"
#include "platform/render/mesh.h"

namespace {
Vec3 centroid(const Mesh& m) {
    Vec3 c(0);
    for (const Vec3& p : m.positions) c += p;
    return c / float(m.positions.size());
}
}  // namespace

TEST(Meshes, FacesWindClockwiseSeenFromOutsideAndNormalsPointOut) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
    };
    for (const Case& c :
         {Case{"wedge", meshes::wedge(30, 60, 0.45f, 1.95f, 0.2f)},
          Case{"trap wedge", meshes::trapWedge(30, 60, 0.45f, 1.95f, 0.2f)},
          Case{"plate segment", meshes::plateSegment(30, 60, 0.45f, 1.95f, 0.2f)},
          Case{"trap plate segment", meshes::trapPlateSegment(30, 60, 0.45f, 1.95f, 0.2f)},
          Case{"glass pane", meshes::glassPane(30, 60, 0.45f, 1.95f, 0.2f)},
          Case{"cylinder", meshes::cylinder(1, 2, 12)}, Case{"sphere", meshes::sphere(0.2f, 8, 12)},
          Case{"box", meshes::box(1, 2, 3)}, Case{"gem", meshes::gem(0.5f)}}) {
        const Mesh& m = *c.mesh;
        EXPECT_TRUE(m.closed) << c.name << ": the renderer skips the inner faces of what says so";
        ASSERT_FALSE(m.indices.empty()) << c.name;
        ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
        ASSERT_EQ(m.normals.size(), m.positions.size()) << c.name;
        const Vec3 centre = centroid(m);
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                       d = m.positions[m.indices[i + 2]];
            const Vec3 n = glm::cross(b - a, d - a);  // clockwise seen from outside, left-handed
            const Vec3 out = (a + b + d) / 3.0f - centre;
            EXPECT_GT(glm::dot(n, out), 0) << c.name << " triangle " << i / 3;
            EXPECT_GT(glm::dot(m.normals[m.indices[i]], out), 0) << c.name << " triangle " << i / 3;
        }
        for (const Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1, 1e-4f) << c.name;
    }
}

TEST(Meshes, AWedgeSpansItsAnglesAndRadiiWithTheYRotationsSense) {
    const auto w = meshes::wedge(0, 90, 0.5f, 2, 0.2f);
    for (const Vec3& p : w->positions) {
        const float r = std::hypot(p.x, p.z);
        EXPECT_GE(r, 0.5f - 1e-4f);
        EXPECT_LE(r, 2 + 1e-4f);
        EXPECT_GE(p.x, -1e-4f) << "0° is +z, 90° is +x";
        EXPECT_GE(p.z, -1e-4f);
        EXPECT_NEAR(std::fabs(p.y), 0.1f, 1e-5f);
    }
    EXPECT_EQ(meshes::wedge(0, 90, 0.5f, 2, 0.2f), w) << "same arguments, same mesh";
    EXPECT_NE(meshes::wedge(0, 30, 0.5f, 2, 0.2f), w);
}

// Curved surfaces shade smooth: the column's side and the plates' rims carry the normal of the
// round surface at every corner (straight out from the axis), not the facet's.
TEST(Meshes, CurvedSidesCarryTheRoundSurfacesNormal) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        float radius;  // of the curved side checked; its normals point away from the y axis
        float sign;    // +1 outwards, -1 towards the axis (a ring's inner rim)
    };
    for (const Case& c :
         {Case{"column", meshes::cylinder(0.6f, 0.35f, 32), 0.6f, 1},
          Case{"outer rim", meshes::wedge(0, 30, 0.45f, 1.95f, 0.2f), 1.95f, 1},
          Case{"inner rim", meshes::wedge(0, 30, 0.45f, 1.95f, 0.2f), 0.45f, -1},
          Case{"drawn plate's rim", meshes::plateSegment(0, 30, 0.45f, 1.95f, 0.2f), 1.95f, 1},
          Case{"glass pane's rim", meshes::glassPane(0, 30, 0.45f, 1.95f, 0.2f), 1.95f, 1}}) {
        const Mesh& m = *c.mesh;
        int checked = 0;
        for (size_t i = 0; i < m.positions.size(); ++i) {
            const Vec3 p = m.positions[i], n = m.normals[i];
            if (std::fabs(std::hypot(p.x, p.z) - c.radius) > 1e-4f || std::fabs(n.y) > 1e-4f) continue;
            const Vec3 radial = glm::normalize(Vec3(p.x, 0, p.z)) * c.sign;
            if (glm::dot(n, radial) < 0.5f) continue;  // a flat end face at the same corner
            EXPECT_GT(glm::dot(n, radial), 0.99999f) << c.name << " vertex " << i;
            ++checked;
        }
        EXPECT_GT(checked, 8) << c.name;
    }
}

// A trap's wedge carries dark stripes in its vertex colours, so it stands out in any colour theme;
// it covers the same ground as the plain wedge, and the plain one carries no colours at all.
TEST(Meshes, ATrapWedgeIsStripedAcrossAndCoversThePlainWedgesGround) {
    const Mesh& plain = *meshes::wedge(0, 30, 0.45f, 1.95f, 0.2f);
    const Mesh& trap = *meshes::trapWedge(0, 30, 0.45f, 1.95f, 0.2f);
    EXPECT_TRUE(plain.colors.empty());
    ASSERT_EQ(trap.colors.size(), trap.positions.size());
    std::map<int, float> shadeByStep;  // the top face's shade in each 5° step
    for (size_t t = 0; t < trap.indices.size(); t += 3) {
        const uint32_t a = trap.indices[t], b = trap.indices[t + 1], c = trap.indices[t + 2];
        if (trap.normals[a].y < 0.99f) continue;  // not the top face
        const Vec3 centre = (trap.positions[a] + trap.positions[b] + trap.positions[c]) / 3.0f;
        const int step = int(std::floor(std::atan2(centre.x, centre.z) * 180.0f / 3.14159265f / 5.0f));
        EXPECT_EQ(trap.colors[a], trap.colors[b]);
        EXPECT_EQ(trap.colors[a], trap.colors[c]);
        const auto [at, fresh] = shadeByStep.emplace(step, trap.colors[a].r);
        EXPECT_FLOAT_EQ(at->second, trap.colors[a].r) << "one shade per step";
    }
    ASSERT_EQ(shadeByStep.size(), 6u);
    for (int s = 0; s + 1 < 6; ++s)
        EXPECT_GT(std::fabs(shadeByStep[s] - shadeByStep[s + 1]), 0.4f) << "steps " << s << " and " << s + 1;
    for (const Mesh* m : {&plain, &trap}) {
        for (const Vec3& p : m->positions) {
            EXPECT_LE(std::hypot(p.x, p.z), 1.95f + 1e-4f);
            EXPECT_GE(std::hypot(p.x, p.z), 0.45f - 1e-4f);
        }
    }
}

namespace {
// The colour of a mesh's upward face at (x, z), seen from straight above; empty when no upward
// triangle covers the point.
std::optional<Color> topAt(const Mesh& m, float x, float z) {
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const uint32_t i[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
        if (m.normals[i[0]].y < 0.99f) continue;
        float side[3];
        for (int k = 0; k < 3; ++k) {
            const Vec3 a = m.positions[i[k]], b = m.positions[i[(k + 1) % 3]];
            side[k] = (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
        }
        const bool in =
            (side[0] >= 0 && side[1] >= 0 && side[2] >= 0) || (side[0] <= 0 && side[1] <= 0 && side[2] <= 0);
        if (in) return m.colors.empty() ? Color{1, 1, 1, 1} : m.colors[i[0]];
    }
    return std::nullopt;
}
}  // namespace

// A plate is drawn with fewer triangles than its collider has, but outside the column it must look
// the same from above: the same ground covered, in the same stripes, up to the rim and the gaps.
// A plain plate's or pane's rim is drawn in wider steps than its collider's: within the sliver the
// two sets of chords leave under the rim (the 10-degree chords' depth, under 0.008 here) they may
// differ; a trap keeps its collider's steps and must match to the rim.
TEST(Meshes, ADrawnPlateSegmentCoversItsWedgesGroundOutsideTheColumnInTheSameStripes) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> drawn, wedge;
        float sameWithin;  // the radius up to which both cover the same ground
    };
    for (const Case& c : {Case{"plain", meshes::plateSegment(60, 90, 0.45f, 1.95f, 0.06f),
                               meshes::wedge(60, 90, 0.45f, 1.95f, 0.06f), 1.942f},
                          Case{"trap", meshes::trapPlateSegment(60, 90, 0.45f, 1.95f, 0.06f),
                               meshes::trapWedge(60, 90, 0.45f, 1.95f, 0.06f), 3},
                          Case{"glass", meshes::glassPane(60, 90, 0.45f, 1.95f, 0.06f),
                               meshes::wedge(60, 90, 0.45f, 1.95f, 0.06f), 1.942f}}) {
        int covered = 0;
        for (float x = -2.0f; x <= 2.0f; x += 0.0173f) {
            for (float z = -2.0f; z <= 2.0f; z += 0.0191f) {
                const float r = std::hypot(x, z);
                if (r < 0.46f) continue;  // inside the column, which hides the drawn plate's inner end
                if (r > c.sameWithin && r < 1.95f) continue;
                const auto drawn = topAt(*c.drawn, x, z), wedge = topAt(*c.wedge, x, z);
                ASSERT_EQ(drawn.has_value(), wedge.has_value()) << c.name << " at " << x << ", " << z;
                if (!drawn) continue;
                EXPECT_EQ(*drawn, *wedge) << c.name << " at " << x << ", " << z;
                ++covered;
            }
        }
        EXPECT_GT(covered, 500) << c.name;
    }
}

// The drawn plate's top and bottom come in parts of their own, each with the plane it lies in:
// the renderer leaves out a part whose plane the eye is behind, so a face in the wrong part would
// vanish from view, and a flat ground face outside them all would be shaded for nothing.
TEST(Meshes, ADrawnPlateSegmentsTopAndBottomArePartsLyingInTheirPlanes) {
    for (const auto& [name, mesh] :
         {std::pair("plain", meshes::plateSegment(60, 90, 0.45f, 1.95f, 0.06f)),
          std::pair("trap", meshes::trapPlateSegment(60, 90, 0.45f, 1.95f, 0.06f))}) {
        const Mesh& m = *mesh;
        ASSERT_EQ(m.partPlanes.size(), m.partStarts.size() + 1) << name << ": a plane for every part";
        int up = 0, down = 0;
        for (size_t part = 0; part < m.partPlanes.size(); ++part) {
            const size_t from = part == 0 ? 0 : m.partStarts[part - 1];
            const size_t to = part < m.partStarts.size() ? m.partStarts[part] : m.indices.size();
            const Vec3 n(m.partPlanes[part]);
            for (size_t i = from; i < to; i += 3) {
                const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                           c = m.positions[m.indices[i + 2]];
                const Vec3 face = glm::normalize(glm::cross(b - a, c - a));
                if (n == Vec3(0)) {
                    EXPECT_LT(std::fabs(face.y), 0.99f)
                        << name << " triangle " << i / 3 << ": ground left in the sides";
                    continue;
                }
                for (const Vec3& p : {a, b, c})
                    EXPECT_NEAR(glm::dot(n, p), m.partPlanes[part].w, 1e-5f) << name << " triangle " << i / 3;
                EXPECT_GT(glm::dot(face, n), 0.99f)
                    << name << " triangle " << i / 3 << " faces against its part";
                ++(n.y > 0 ? up : down);
            }
        }
        EXPECT_GT(up, 0) << name;
        EXPECT_EQ(up, down) << name << ": the bottom mirrors the top";
    }
}
