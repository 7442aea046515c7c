// launch/ring_view.h
// What a player reads of the tower on the screen: the rings of segments near the ball, each
// segment's direction on the ring, its width and whether it is a trap (striped), and the ball's
// own size. Both autoplayers read the scene through this and nothing else of the tower.
#pragma once

#include <vector>

#include "platform/core/math.h"

class SceneObject;
class 主逻辑;

namespace ring_view {
[[nodiscard]] float wrap180(float degrees);  // into [-180, 180)
[[nodiscard]] float heading(Vec3 v);         // degrees of a direction about the vertical axis

// One visible segment: where its middle points on the ring now, its half width, its kind.
struct Arc {
    float middle, half;  // degrees
    bool trap;
};
// One plate's ring of segments at the height of their middle.
struct Ring {
    float y = 0;         // units
    float slabHalf = 0;  // half the segments' thickness, units
    std::vector<Arc> arcs;
};

// The ring of a plate's visible segments; false when the plate shows none.
bool readRing(const SceneObject& plate, Ring& out);
// The shown plates (not the hazard) whose rings lie within reach units of height y, lowest first.
[[nodiscard]] std::vector<Ring> ringsNear(主逻辑& g, float y, float reach);
// The ball's radius as its collider gives it, units.
[[nodiscard]] float ballRadius(主逻辑& g);
// Degrees the ball covers either side of its heading on the ring, seen from the column's axis.
[[nodiscard]] float ballHalfAngle(主逻辑& g);
// World height of the top of the hazard's body, units.
[[nodiscard]] float hazardTop(主逻辑& g);
// The tower's heading as the screen shows it turning, degrees.
[[nodiscard]] float towerHeading(主逻辑& g);
}  // namespace ring_view
