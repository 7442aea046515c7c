#include "platform/render/slice_occluders.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr float kDegrees = 180.0f / 3.14159265f;
constexpr float kSamePlace = 1e-3f;  // world units: the slices of one plate share their axis and heights
constexpr float kSeam = 0.01f;       // degrees: neighbouring slices meet at their shared edge
constexpr float kSlack = 1e-4f;      // a point this near a gap's edge counts as in the gap
constexpr int kClipBudget = 64;      // layers a box's sight lines may be passed through, in all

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
        if (glm::distance(l.axis, axis) < kSamePlace && std::fabs(l.bottom - bottom) < kSamePlace &&
            std::fabs(l.top - top) < kSamePlace) {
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
        if (glm::distance(c.axis, l.axis) < kSamePlace) around.push_back(c);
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

// A sight line is told by its slope across the ground per unit of height from the eye: it
// crosses any level plane at the eye's foot plus the slope times that plane's height from the
// eye. In those terms every layer's slices, gaps and column are the same shapes, scaled, so a
// box's sight lines (the hull of its points' slopes) can be passed from layer to layer: what one
// layer's gaps let through must be stopped by a later one.
bool SliceOccluders::hides(const std::vector<Vec3>& points, const Mat4& model) const {
    if (m_layers.empty() || points.empty()) return false;
    std::vector<Vec3> world;
    world.reserve(points.size());
    for (const Vec3& p : points) world.push_back(Vec3(model * Vec4(p, 1)));
    const bool fromAbove = world[0].y < m_eye.y;
    std::vector<Seen> between;
    for (const Layer& l : m_layers)
        if (const auto seen = seenBetween(l, world, fromAbove)) between.push_back(*seen);
    if (between.empty()) return false;
    // Nearest the box first: the plate just in front of it stops most of what it shows.
    std::sort(between.begin(), between.end(),
              [](const Seen& a, const Seen& b) { return a.height > b.height; });
    std::vector<Vec2> slopes;
    for (const Vec3& p : world)
        slopes.push_back((Vec2(p.x, p.z) - Vec2(m_eye.x, m_eye.z)) / std::fabs(m_eye.y - p.y));
    const std::vector<Vec2> outline = hull(slopes);
    if (outline.size() < 3) return false;  // seen edge on: not worth the care
    int budget = kClipBudget;
    return stopped(outline, between, 0, budget);
}

// The layer as the box's sight lines meet it, when it lies wholly between the eye and every point
// and beyond the view's near distance for each of them.
std::optional<SliceOccluders::Seen> SliceOccluders::seenBetween(const Layer& l,
                                                                const std::vector<Vec3>& points,
                                                                bool fromAbove) const {
    if (fromAbove ? m_eye.y <= l.top : m_eye.y >= l.bottom) return std::nullopt;
    const float face = fromAbove ? l.top : l.bottom, rise = std::fabs(m_eye.y - face);
    for (const Vec3& p : points) {
        if (fromAbove ? p.y >= l.bottom : p.y <= l.top) return std::nullopt;  // not wholly beyond it
        const float along = rise / std::fabs(m_eye.y - p.y);                  // 0 at the eye, 1 at the point
        if (along * glm::dot(p - m_eye, m_forward) <= m_near) return std::nullopt;
    }
    return Seen{&l, (l.axis - Vec2(m_eye.x, m_eye.z)) / rise, l.radius / rise, l.core / rise,
                fromAbove ? -face : face};
}

// Whether every sight line in the outline (slopes, convex) is stopped by one of the layers from
// the index on: inside this layer's reach, what falls in its gaps outside its column must be
// stopped by a later layer; what reaches past its rim is left wholly to the later ones.
bool SliceOccluders::stopped(const std::vector<Vec2>& outline, const std::vector<Seen>& layers, size_t index,
                             int& budget) const {
    if (index == layers.size() || --budget < 0) return false;
    const Seen& at = layers[index];
    for (const Vec2 x : outline)
        if (glm::distance(x, at.axis) >= at.radius) return stopped(outline, layers, index + 1, budget);
    std::vector<Vec2> around;  // the outline about the layer's axis
    for (const Vec2 x : outline) around.push_back(x - at.axis);
    for (const Vec2 g : at.layer->gaps) {
        const Vec2 d0 = direction(g.x), d1 = direction(g.y);
        std::vector<Vec2> inGap =
            clip(clip(around, [d0](Vec2 x) { return turn(d0, x); }), [d1](Vec2 x) { return turn(x, d1); });
        const bool throughGap =
            std::any_of(inGap.begin(), inGap.end(), [&](Vec2 x) { return glm::length(x) >= at.core; });
        if (!throughGap) continue;
        for (Vec2& x : inGap) x += at.axis;
        if (!stopped(inGap, layers, index + 1, budget)) return false;
    }
    return true;
}
