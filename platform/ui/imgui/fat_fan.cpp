#include "platform/ui/imgui/fat_fan.h"

#include <imgui.h>

#include <cmath>

namespace fat_fan {
namespace {
// Twice the area of the triangle a, b, c: how far c lies from the line a-b, times its length.
float spread(Vec2 a, Vec2 b, Vec2 c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// The points strictly between i and j (indices taken round the outline) as triangles: the fattest
// one first, then the two pieces it leaves on either side.
void cut(std::span<const Vec2> p, int i, int j, std::vector<std::array<int, 3>>& out) {
    const int n = int(p.size());
    if (j - i < 2) return;
    int apex = i + 1;
    float best = -1;
    for (int k = i + 1; k < j; ++k) {
        const float s = spread(p[size_t(i % n)], p[size_t(j % n)], p[size_t(k % n)]);
        if (s > best) best = s, apex = k;
    }
    out.push_back({i % n, apex % n, j % n});
    cut(p, i, apex, out);
    cut(p, apex, j, out);
}
}  // namespace

std::vector<std::array<int, 3>> triangles(std::span<const Vec2> outline) {
    std::vector<std::array<int, 3>> out;
    const int n = int(outline.size());
    if (n < 3) return out;
    out.reserve(size_t(n - 2));
    // The first cut joins point 0 to the point farthest from it: across the shape's longest way.
    int far = 1;
    float best = -1;
    for (int k = 1; k < n; ++k) {
        const Vec2 d = outline[size_t(k)] - outline[0];
        if (const float s = d.x * d.x + d.y * d.y; s > best) best = s, far = k;
    }
    cut(outline, 0, far, out);
    cut(outline, far, n, out);
    return out;
}

// ImGui 1.86 writes a convex fill as (n - 2) fan triangles over its inner points, then, when
// anti-aliased, a fringe of six indices per point; the inner points are every other vertex then.
void recutLastFill(void* list, int indicesBefore) {
    auto& dl = *static_cast<ImDrawList*>(list);
    const int added = dl.IdxBuffer.Size - indicesBefore;
    if (added < 3) return;
    ImDrawIdx* idx = dl.IdxBuffer.Data + indicesBefore;
    const int base = idx[0];
    const int step = int(idx[2]) - int(idx[1]);
    if (step != 1 && step != 2) return;
    const int n = step == 2 ? (added + 6) / 9 : (added + 6) / 3;
    if (n < 4 || (step == 2 ? 9 * n - 6 : 3 * n - 6) != added) return;
    for (int t = 0; t < n - 2; ++t) {
        if (idx[3 * t] != base || idx[3 * t + 1] != base + step * (t + 1) ||
            idx[3 * t + 2] != base + step * (t + 2))
            return;  // not a fan: leave it
    }
    const ImDrawVert* vtx = dl.VtxBuffer.Data + dl._CmdHeader.VtxOffset;
    std::vector<Vec2> outline(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const ImVec2 v = vtx[base + step * k].pos;
        outline[size_t(k)] = {v.x, v.y};
    }
    int t = 0;
    for (const auto& tri : triangles(outline))
        for (int corner : tri) idx[t++] = ImDrawIdx(base + step * corner);
}
}  // namespace fat_fan
