// content/meshes.h
// Every mesh of the game, generated in code: plate wedge segments, the column, the ball, gems and
// decorations. Each call with the same arguments returns the same shared mesh.
#pragma once

#include <memory>

class Mesh;

namespace meshes {
// An annular wedge around the y axis, from angle a0 to a1 (degrees), radius r0 to r1, thickness h
// centred on y = 0.
std::shared_ptr<Mesh> wedge(float a0Degrees, float a1Degrees, float r0, float r1, float h);
// The same wedge with dark stripes across it, 5° wide, in its vertex colours: the mark of a trap
// that no colour theme can take away.
std::shared_ptr<Mesh> trapWedge(float a0Degrees, float a1Degrees, float r0, float r1, float h);
// The drawn look of a plate's wedge (plain or striped) whose inner side lies against a column of
// radius r0: the same outline and outer rim as seen from outside the column, in far fewer and fatter
// triangles, running on in to the axis where the column hides it. Never a collider: its solid is
// not the wedge's.
// The flat ends of a drawn segment that are made: an end pressed against the next solid segment of
// its ring is never seen while the ring stands. A segment without one of them carries the one with
// both as its stand-alone look (Mesh::standalone), drawn once its plate breaks apart.
enum class Ends { none = 0, first = 1, last = 2, both = 3 };  // first: at a0; last: at a1
std::shared_ptr<Mesh> plateSegment(float a0Degrees, float a1Degrees, float r0, float r1, float h,
                                   Ends ends = Ends::both);
std::shared_ptr<Mesh> trapPlateSegment(float a0Degrees, float a1Degrees, float r0, float r1, float h,
                                       Ends ends = Ends::both);
// The plain drawn segment cut into a number of angular pieces (whole steps, each in the same parts),
// made afresh on each call: for weighing how finely the game's segments are cut.
std::shared_ptr<Mesh> plateSegmentInPieces(float a0Degrees, float a1Degrees, float r0, float r1, float h,
                                           int pieces);
std::shared_ptr<Mesh> cylinder(float radius, float height, int sides);  // centred, along y
std::shared_ptr<Mesh> sphere(float radius, int rings, int segments);
std::shared_ptr<Mesh> box(float x, float y, float z);  // full extents
std::shared_ptr<Mesh> gem(float size);                 // an octahedron
// The drawn look of a pane of glass filling a plate's gap, shaped like the drawn plate segment and
// closed; never a collider (the pane collides as the plain wedge).
std::shared_ptr<Mesh> glassPane(float a0Degrees, float a1Degrees, float r0, float r1, float h);
}  // namespace meshes
