#include "platform/render/slice_occluders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

// A convex polygon of a few corners, kept on the stack: the sight lines of one box as they are
// passed from layer to layer, clipped to each gap. Two clips add at most two corners.
struct SliceOccluders::Polygon {
    static constexpr int kMost = 48;  // corners; a box of more points is called seen
    std::array<Vec2, kMost> at;
    int size = 0;
    [[nodiscard]] const Vec2* begin() const { return at.data(); }
    [[nodiscard]] const Vec2* end() const { return at.data() + size; }
};

namespace {
using Polygon = SliceOccluders::Polygon;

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

// The convex hull of a few points (sorted in place), in order around it.
void hull(Vec2* p, int n, Polygon& h) {
    std::sort(p, p + n, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    h.size = 0;
    if (n < 3) {
        for (int i = 0; i < n; ++i) h.at[size_t(h.size++)] = p[i];
        return;
    }
    std::array<Vec2, 2 * Polygon::kMost> chain;
    int k = 0;
    const auto cross = [](Vec2 o, Vec2 a, Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    for (int i = 0; i < n; chain[size_t(k++)] = p[i++])
        while (k >= 2 && cross(chain[size_t(k - 2)], chain[size_t(k - 1)], p[i]) <= 0) --k;
    for (int i = n - 1, t = k + 1; i > 0; chain[size_t(k++)] = p[--i])
        while (k >= t && cross(chain[size_t(k - 2)], chain[size_t(k - 1)], p[i - 1]) <= 0) --k;
    h.size = std::min(k - 1, Polygon::kMost);
    std::copy(chain.begin(), chain.begin() + h.size, h.at.begin());
}

// The part of a convex polygon on the side of a line through the origin where inside() >= 0, a
// little widened so that a point on the line stays in. False when it has too many corners to keep.
template <class Inside>
bool clip(const Polygon& polygon, Inside inside, Polygon& out) {
    out.size = 0;
    for (int i = 0; i < polygon.size; ++i) {
        const Vec2 u = polygon.at[size_t(i)], v = polygon.at[size_t((i + 1) % polygon.size)];
        const float a = inside(u) + kSlack, b = inside(v) + kSlack;
        if (out.size + 2 > Polygon::kMost) return false;
        if (a >= 0) out.at[size_t(out.size++)] = u;
        if ((a >= 0) != (b >= 0)) out.at[size_t(out.size++)] = u + (v - u) * (a / (a - b));
    }
    return true;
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
                l.gaps.push_back({direction(from + (to - from) * float(i) / float(pieces)),
                                  direction(from + (to - from) * float(i + 1) / float(pieces))});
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
    if (m_layers.empty() || points.empty() || points.size() > size_t(Polygon::kMost)) return false;
    // The box's heights first: most boxes have no layer between them and the eye, told by them alone.
    const int n = int(points.size());
    const Vec4 heightRow(model[0][1], model[1][1], model[2][1], model[3][1]);
    Box box;
    std::array<float, Polygon::kMost> heights;
    for (int i = 0; i < n; ++i) {
        heights[size_t(i)] = glm::dot(heightRow, Vec4(points[size_t(i)], 1));
        box.low = std::min(box.low, heights[size_t(i)]);
        box.high = std::max(box.high, heights[size_t(i)]);
    }
    if (box.low < m_eye.y && box.high >= m_eye.y) return false;  // level with the eye
    const bool fromAbove = box.high < m_eye.y;
    const auto between = [&](const Layer& l) {
        return fromAbove ? m_eye.y > l.top && box.high < l.bottom : m_eye.y < l.bottom && box.low > l.top;
    };
    if (std::none_of(m_layers.begin(), m_layers.end(), between)) return false;
    // Then how far it lies ahead of the eye per unit of height, and its sight lines' slopes.
    std::array<Vec2, Polygon::kMost> slopes;
    for (int i = 0; i < n; ++i) {
        const Vec3 local = points[size_t(i)];
        const Vec3 p(model[0][0] * local.x + model[1][0] * local.y + model[2][0] * local.z + model[3][0],
                     heights[size_t(i)],
                     model[0][2] * local.x + model[1][2] * local.y + model[2][2] * local.z + model[3][2]);
        const float rise = std::fabs(m_eye.y - p.y);
        box.aheadPerRise = std::min(box.aheadPerRise, glm::dot(p - m_eye, m_forward) / rise);
        slopes[size_t(i)] = (Vec2(p.x, p.z) - Vec2(m_eye.x, m_eye.z)) / rise;
    }
    m_between.clear();
    for (const Layer& l : m_layers)
        if (between(l))
            if (const auto seen = seenBetween(l, box, fromAbove)) m_between.push_back(*seen);
    if (m_between.empty()) return false;
    // Nearest the box first: the plate just in front of it stops most of what it shows.
    std::sort(m_between.begin(), m_between.end(),
              [](const Seen& a, const Seen& b) { return a.height > b.height; });
    Polygon outline;
    hull(slopes.data(), n, outline);
    if (outline.size < 3) return false;  // seen edge on: not worth the care
    int budget = kClipBudget;
    return stopped(outline, 0, budget);
}

// The layer, which lies wholly between the eye and the box, as the box's sight lines meet it, when
// it lies beyond the view's near distance for each of its points.
std::optional<SliceOccluders::Seen> SliceOccluders::seenBetween(const Layer& l, const Box& box,
                                                                bool fromAbove) const {
    const float face = fromAbove ? l.top : l.bottom, rise = std::fabs(m_eye.y - face);
    if (rise * box.aheadPerRise <= m_near) return std::nullopt;  // cut away by the view for some point
    return Seen{&l, (l.axis - Vec2(m_eye.x, m_eye.z)) / rise, l.radius / rise, l.core / rise,
                fromAbove ? -face : face};
}

// Whether every sight line in the outline (slopes, convex) is stopped by one of the layers from
// the index on: inside this layer's reach, what falls in its gaps outside its column must be
// stopped by a later layer; what reaches past its rim is left wholly to the later ones.
bool SliceOccluders::stopped(const Polygon& outline, size_t index, int& budget) const {
    if (index == m_between.size() || --budget < 0) return false;
    const Seen& at = m_between[index];
    const float reach = at.radius * at.radius;
    for (const Vec2 x : outline) {
        const Vec2 d = x - at.axis;
        if (glm::dot(d, d) >= reach) return stopped(outline, index + 1, budget);
    }
    Polygon around;  // the outline about the layer's axis
    around.size = outline.size;
    for (int i = 0; i < outline.size; ++i) around.at[size_t(i)] = outline.at[size_t(i)] - at.axis;
    const float core = at.core * at.core;
    Polygon half, inGap;
    for (const Gap& g : at.layer->gaps) {
        if (!clip(
                around, [d0 = g.from](Vec2 x) { return turn(d0, x); }, half) ||
            !clip(
                half, [d1 = g.to](Vec2 x) { return turn(x, d1); }, inGap))
            return false;  // too intricate to follow: called seen
        const bool throughGap =
            std::any_of(inGap.begin(), inGap.end(), [&](Vec2 x) { return glm::dot(x, x) >= core; });
        if (!throughGap) continue;
        for (int i = 0; i < inGap.size; ++i) inGap.at[size_t(i)] += at.axis;
        if (!stopped(inGap, index + 1, budget)) return false;
    }
    return true;
}
