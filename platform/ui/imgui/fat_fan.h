// platform/ui/imgui/fat_fan.h
// How a filled convex shape (a rounded panel, a disc, a bar) is cut into triangles. Dear ImGui fills
// a convex outline as a fan from its first point: on a rounded rectangle or a disc most of those
// triangles are long slivers, and a software rasteriser shades every 4 x 4 block each one touches,
// so a panel costs two to three times its own pixels. Cut into fat triangles instead (each the
// largest that fits between two points already joined), the same outline is shaded about once.
// The points, and so the pixels, stay exactly as ImGui made them: only which points make each
// triangle changes.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace fat_fan {
// The outline's n points (convex, in order) cut into n - 2 triangles, each three indices into it,
// wound as the outline is.
[[nodiscard]] std::vector<std::array<int, 3>> triangles(std::span<const Vec2> outline);

// Recuts the fill of the convex shape ImGui has just added to `list` (whose index buffer held
// `indicesBefore` indices before it), leaving its anti-aliased fringe as it is. A shape that was
// not filled as a fan (a plain rectangle, an image, a glyph) is left alone. Takes an ImDrawList.
void recutLastFill(void* list, int indicesBefore);
}  // namespace fat_fan
