// platform/render/slice_occluders.h
// The opaque plates in view, gathered into layers: the solid slices about one upright axis between
// the same two heights. Seen from above a layer, whatever lies below it is hidden where every sight
// line to it passes through the layer's slices (from below, likewise). A software rasteriser shades
// every block a triangle touches before the depth test, so the stacked plates under the ball cost
// their whole area unless they are left out of the draw; this tells which can be. It only ever
// says "hidden" of a box every point of which is.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

class SliceOccluders {
public:
    // Starts a frame's layers, seen from the eye looking along forward, with the view's near
    // distance: a plate nearer than that is cut away by the view and hides nothing.
    void begin(const Vec3& eye, const Vec3& forward, float nearClip);
    // Adds a solid slice placed by model; left out when the matrix does not keep it upright, round
    // and unmirrored about its axis.
    void add(const Mesh::Slice& slice, const Mat4& model);
    // Adds an upright solid column (its axis's x, z): where it fills a layer's middle, sight lines
    // through the layer's gaps that pass within it are stopped as well.
    void addColumn(Vec2 axis, float radius, float bottom, float top);
    // Ends the adding: works out each layer's uncovered angles and the column in its middle.
    void finish();
    // Whether everything within the hull of the points (in a mesh's space, placed by model) lies
    // wholly behind the layers: every sight line to it passes through the slices of one of them.
    // A box of more than 48 points, or whose sight lines the gaps cut too finely, is called seen.
    [[nodiscard]] bool hides(const std::vector<Vec3>& points, const Mat4& model) const;
    [[nodiscard]] bool empty() const { return m_layers.empty(); }

    struct Polygon;  // a box's sight lines as they are passed from layer to layer; in the source

private:
    struct Gap {
        Vec2 from, to;  // the directions across the ground (x, z) where it starts and ends
    };
    struct Layer {
        Vec2 axis;                // x, z of the slices' axis
        float bottom, top;        // world heights
        float radius;             // the slices' nearest reach out from the axis
        std::vector<Vec2> spans;  // angles covered, degrees from +z towards +x: from, to (to > from)
        std::vector<Gap> gaps;    // the angles not covered, in pieces of at most 90 degrees
        float core;               // the radius of the column filling its middle; 0: none
    };
    struct Column {
        Vec2 axis;
        float radius, bottom, top;
    };
    // A layer in the terms of the sight lines to one box: slopes across per unit of height.
    struct Seen {
        const Layer* layer;
        Vec2 axis;
        float radius, core;
        float height;  // how near the box, greater nearer
    };
    // What the layers are tested against, worked out once for a box's points in the world.
    struct Box {
        float low = 1e30f, high = -1e30f;  // world heights
        float aheadPerRise = 1e30f;        // the least distance ahead of the eye per unit of height from it
    };
    [[nodiscard]] float coreOf(const Layer& layer) const;
    [[nodiscard]] std::optional<Seen> seenBetween(const Layer& layer, const Box& box, bool fromAbove) const;
    // Over the layers between the eye and the box being tested, from the index on.
    [[nodiscard]] bool stopped(const Polygon& outline, size_t index, int& budget) const;

    Vec3 m_eye{0}, m_forward{0, 0, 1};
    float m_near = 0;
    std::vector<Layer> m_layers;
    std::vector<Column> m_columns;
    mutable std::vector<Seen> m_between;  // the box being tested's layers, kept to spare allocations
};
