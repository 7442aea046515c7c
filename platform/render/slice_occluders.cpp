#include "platform/render/slice_occluders.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kDegrees = 180.0f / 3.14159265f;
constexpr float kSameHeight = 1e-3f;  // world units: the slices of one plate share their heights
constexpr float kSeam = 0.01f;        // degrees: neighbouring slices meet at their shared edge
constexpr float kSlack = 1e-4f;       // a point this near a gap's edge counts as in the gap

// The angle of a direction across the ground, degrees in [0, 360): 0 along +z, 90 along +x.
float angleOf(Vec2 xz) {
    const float a = std::atan2(xz.x, xz.y) * kDegrees;
    return a < 0 ? a + 360.0f : a;
}

Vec2 direction(float degrees) {
    const float a = degrees / kDegrees;
    return {std::sin(a), std::cos(a)};
}

// Positive when b lies on the side of a that the angles grow towards (from +z towards +x).
float turn(Vec2 a, Vec2 b) {
    return a.y * b.x - a.x * b.y;
}

// The convex hull of a few points, in order around it.
std::vector<Vec2> hull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    const auto cross = [](Vec2 o, Vec2 a, Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    for (size_t i = 0; i < p.size(); h[k++] = p[i++])
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    for (size_t i = p.size() - 1, t = k + 1; i > 0; h[k++] = p[--i])
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h.resize(k - 1);
    return h;
}

// The part of a convex polygon on the side of a line through the origin where inside() >= 0, a
// little widened so that a point on the line stays in.
template <class Inside>
std::vector<Vec2> clip(const std::vector<Vec2>& polygon, Inside inside) {
    std::vector<Vec2> out;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 u = polygon[i], v = polygon[(i + 1) % polygon.size()];
        const float a = inside(u) + kSlack, b = inside(v) + kSlack;
        if (a >= 0) out.push_back(u);
        if ((a >= 0) != (b >= 0)) out.push_back(u + (v - u) * (a / (a - b)));
    }
    return out;
}
}  // namespace

void SliceOccluders::begin(const Vec3& eye, const Vec3& forward, float nearClip) {
    m_eye = eye;
    m_forward = forward;
    m_near = nearClip;
    m_layers.clear();
    m_columns.clear();
}

void SliceOccluders::add(const Mesh::Slice& slice, const Mat4& model) {
    if (slice.radius <= 0 || slice.a1Degrees <= slice.a0Degrees) return;
    const Vec3 across(model[0]), up(model[1]), deep(model[2]);
    const float a = glm::length(across), c = glm::length(deep);
    const Vec2 acrossXZ(across.x, across.z), deepXZ(deep.x, deep.z);
    const bool upright = a > 0 && std::fabs(across.y) <= 1e-4f * a && std::fabs(deep.y) <= 1e-4f * c &&
                         glm::length(Vec2(up.x, up.z)) <= 1e-4f * std::fabs(up.y);
    if (!upright || std::fabs(a - c) > 1e-3f * a || acrossXZ.x * deepXZ.y - acrossXZ.y * deepXZ.x <= 0)
        return;
    const Vec4 low = model * Vec4(0, slice.bottom, 0, 1), high = model * Vec4(0, slice.top, 0, 1);
    const Vec2 axis(low.x, low.z);
    const float bottom = std::min(low.y, high.y), top = std::max(low.y, high.y);
    const Vec2 start = direction(slice.a0Degrees);
    const Vec3 startInWorld = glm::mat3(model) * Vec3(start.x, 0, start.y);
    const float from = angleOf(Vec2(startInWorld.x, startInWorld.z));
    const Vec2 span(from, from + std::min(360.0f, slice.a1Degrees - slice.a0Degrees));
    for (Layer& l : m_layers) {
        if (glm::distance(l.axis, axis) < kSameHeight && std::fabs(l.bottom - bottom) < kSameHeight &&
            std::fabs(l.top - top) < kSameHeight) {
            l.radius = std::min(l.radius, slice.radius * a);
            l.spans.push_back(span);
            return;
        }
    }
    m_layers.push_back({axis, bottom, top, slice.radius * a, {span}, {}, 0});
}

void SliceOccluders::addColumn(Vec2 axis, float radius, float bottom, float top) {
    m_columns.push_back({axis, radius, bottom, top});
}

// The radius of the columns about the layer's axis that together fill its whole height; 0: none.
float SliceOccluders::coreOf(const Layer& l) const {
    std::vector<Column> around;
    for (const Column& c : m_columns)
        if (glm::distance(c.axis, l.axis) < kSameHeight) around.push_back(c);
    std::sort(around.begin(), around.end(),
              [](const Column& a, const Column& b) { return a.bottom < b.bottom; });
    float reached = l.bottom, radius = 1e30f;
    for (const Column& c : around) {
        if (c.bottom > reached + kSlack) break;
        if (c.top <= reached) continue;
        reached = c.top;
        radius = std::min(radius, c.radius);
        if (reached >= l.top) return radius;
    }
    return 0;
}

void SliceOccluders::finish() {
    for (Layer& l : m_layers) {
        // Spans within one turn, sorted and merged where they meet.
        std::vector<Vec2> within;
        for (const Vec2 s : l.spans) {
            if (s.y - s.x >= 360.0f - kSeam) within.push_back({0, 360});
            within.push_back({s.x, std::min(s.y, 360.0f)});
            if (s.y > 360.0f) within.push_back({0, s.y - 360.0f});
        }
        std::sort(within.begin(), within.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
        l.gaps.clear();
        float reached = 0;  // every angle below it is covered, or already a gap
        const auto gap = [&l](float from, float to) {
            if (to - from <= kSeam) return;
            const int pieces = int(std::ceil((to - from) / 90.0f));
            for (int i = 0; i < pieces; ++i)
                l.gaps.push_back({from + (to - from) * float(i) / float(pieces),
                                  from + (to - from) * float(i + 1) / float(pieces)});
        };
        for (const Vec2 s : within) {
            gap(reached, s.x);
            reached = std::max(reached, s.y);
        }
        gap(reached, 360.0f);
        l.core = coreOf(l);
    }
}

bool SliceOccluders::hides(const std::vector<Vec3>& points, const Mat4& model) const {
    std::vector<Vec3> world;
    world.reserve(points.size());
    for (const Vec3& p : points) world.push_back(Vec3(model * Vec4(p, 1)));
    for (const Layer& l : m_layers)
        if (layerHides(l, world)) return true;
    return false;
}

// Every sight line from the eye to a point crosses the layer's face towards the eye beyond the
// near distance, inside the slices' reach and outside every uncovered angle (or within the column
// there). What the points hold has its outline on that face within the hull of their crossings.
bool SliceOccluders::layerHides(const Layer& l, const std::vector<Vec3>& points) const {
    const bool above = m_eye.y > l.top;
    if (!above && m_eye.y >= l.bottom) return false;  // the eye is level with the layer
    const float face = above ? l.top : l.bottom;
    std::vector<Vec2> crossings;
    crossings.reserve(points.size());
    for (const Vec3& p : points) {
        if (above ? p.y >= l.bottom : p.y <= l.top) return false;  // not wholly beyond the layer
        const float along = (m_eye.y - face) / (m_eye.y - p.y);    // 0 at the eye, 1 at the corner
        if (along * glm::dot(p - m_eye, m_forward) <= m_near) return false;
        const Vec2 at = Vec2(m_eye.x, m_eye.z) + (Vec2(p.x, p.z) - Vec2(m_eye.x, m_eye.z)) * along - l.axis;
        if (glm::length(at) >= l.radius) return false;
        crossings.push_back(at);
    }
    if (l.gaps.empty()) return true;
    const std::vector<Vec2> outline = hull(crossings);
    if (outline.size() < 3) return false;  // seen edge on: not worth the care
    // What of the outline falls in a gap must lie within the column that fills the layer's middle.
    for (const Vec2 g : l.gaps) {
        const Vec2 d0 = direction(g.x), d1 = direction(g.y);
        const auto inGap =
            clip(clip(outline, [d0](Vec2 x) { return turn(d0, x); }), [d1](Vec2 x) { return turn(x, d1); });
        for (const Vec2 x : inGap)
            if (glm::length(x) >= l.core) return false;
    }
    return true;
}
