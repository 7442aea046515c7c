// A filled shape recut into fat triangles still covers its outline exactly: every point inside
// lies in one triangle, none outside, and each triangle is wound as the outline is (the painter
// draws both windings, but a flipped one would mean corners taken out of order).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/imgui/fat_fan.h"

namespace {
constexpr float kPi = 3.14159265f;

// A rectangle with round corners as ImGui outlines one: each corner an arc of `steps` segments,
// clockwise on the screen (y down). A radius of half the height makes a pill.
std::vector<Vec2> roundedRect(Vec2 a, Vec2 b, float radius, int steps) {
    std::vector<Vec2> out;
    const Vec2 centres[4] = {{a.x + radius, a.y + radius},
                             {b.x - radius, a.y + radius},
                             {b.x - radius, b.y - radius},
                             {a.x + radius, b.y - radius}};
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s <= steps; ++s) {
            const float t = kPi * (1.0f + 0.5f * float(c) + 0.5f * float(s) / float(steps));
            out.push_back(centres[c] + radius * Vec2(std::cos(t), std::sin(t)));
        }
    return out;
}

std::vector<Vec2> disc(Vec2 c, float radius, int points) {
    std::vector<Vec2> out;
    for (int i = 0; i < points; ++i) {
        const float t = 2 * kPi * float(i) / float(points);
        out.push_back(c + radius * Vec2(std::cos(t), std::sin(t)));
    }
    return out;
}

float cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

float signedArea(const std::vector<Vec2>& p) {
    float s = 0;
    for (size_t i = 0; i < p.size(); ++i) s += cross({0, 0}, p[i], p[(i + 1) % p.size()]);
    return s;
}

// How many of the triangles hold p, or -1 when p lies too near an edge to tell.
int coverCount(const std::vector<Vec2>& p, const std::vector<std::array<int, 3>>& tris, Vec2 q) {
    int n = 0;
    for (const auto& t : tris) {
        const Vec2 a = p[size_t(t[0])], b = p[size_t(t[1])], c = p[size_t(t[2])];
        const float area = cross(a, b, c);
        if (std::abs(area) < 1e-6f) continue;  // a flat triangle covers nothing
        const float e[3] = {cross(a, b, q) / area, cross(b, c, q) / area, cross(c, a, q) / area};
        for (float w : e) {
            const float len =
                std::max(glm::distance(a, b), std::max(glm::distance(b, c), glm::distance(c, a)));
            if (std::abs(w * area) / len < 1e-3f) return -1;
        }
        if (e[0] > 0 && e[1] > 0 && e[2] > 0) ++n;
    }
    return n;
}
}  // namespace

TEST(FatFan, CoversTheOutlineOnceWoundAsItIs) {
    struct Case {
        std::string shape;
        std::vector<Vec2> outline;
    };
    const Case cases[] = {
        {"a HUD chip", roundedRect({10, 20}, {130, 60}, 12, 6)},
        {"a pill (the level bar)", roundedRect({0, 0}, {246, 22}, 11, 8)},
        {"a large panel with small corners", roundedRect({5, 5}, {505, 455}, 12, 3)},
        {"a disc of 40 points", disc({42, 42}, 42, 40)},
        {"a particle's 12-gon", disc({3, 3}, 2.5f, 12)},
        {"a square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"a rectangle with points along its sides",
         {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}, {0, 5}}},
    };
    for (const Case& c : cases) {
        const auto& p = c.outline;
        const auto tris = fat_fan::triangles(p);
        ASSERT_EQ(tris.size(), p.size() - 2) << c.shape;
        const float winding = signedArea(p);
        for (const auto& t : tris) {
            for (int i : t) ASSERT_TRUE(i >= 0 && i < int(p.size())) << c.shape;
            EXPECT_GE(cross(p[size_t(t[0])], p[size_t(t[1])], p[size_t(t[2])]) * winding, 0) << c.shape;
        }
        Vec2 lo = p[0], hi = p[0];
        for (const Vec2& v : p) lo = glm::min(lo, v), hi = glm::max(hi, v);
        int inside = 0;
        for (int y = 0; y <= 40; ++y)
            for (int x = 0; x <= 40; ++x) {
                const Vec2 q = lo + (hi - lo) * Vec2(float(x) + 0.37f, float(y) + 0.61f) / 41.0f;
                const int n = coverCount(p, tris, q);
                if (n < 0) continue;
                bool in = true;  // inside the convex outline: on the inner side of every edge
                for (size_t i = 0; i < p.size(); ++i)
                    if (cross(p[i], p[(i + 1) % p.size()], q) * winding < 0) in = false;
                EXPECT_EQ(n, in ? 1 : 0) << c.shape << " at " << q.x << ", " << q.y;
                inside += in;
            }
        EXPECT_GT(inside, 100) << c.shape << ": the grid looked inside";
    }
}
