// content/skin_meshes.h
// The ball skins' meshes, generated in code: each a shape and a colour pattern a player knows at a
// glance (the watermelon's stripes, the football's pentagons, the cup's handle...). The pattern is
// in the vertex colours, so a skin's material only tints it. Round surfaces carry smooth normals,
// averaged over the faces that meet at a point; flat faces keep their own. Every mesh fits a ball
// of radius about 0.2 around its centre; the ball's model scales it to the collider's size.
#pragma once

#include <memory>

class Mesh;

namespace skin_meshes {
inline constexpr float kRadius = 0.2f;  // the skins' modelled radius, units

std::shared_ptr<Mesh> yoyo();         // two red discs on an axle, white rims
std::shared_ptr<Mesh> watermelon();   // a slightly long green ball with wavy dark stripes
std::shared_ptr<Mesh> tableTennis();  // a small orange ball with a seam
std::shared_ptr<Mesh> waterball();    // blue from light to deep, with bubbles (drawn see-through)
std::shared_ptr<Mesh> egg();          // cream, narrower at the top, speckled
std::shared_ptr<Mesh> redBall();      // a red rubber ball with two white bands
std::shared_ptr<Mesh> basketball();   // orange with black seams
std::shared_ptr<Mesh> football();     // white with black pentagons
std::shared_ptr<Mesh> bowling();      // a purple swirl with three finger holes
std::shared_ptr<Mesh> volleyball();   // panels of blue, yellow and white in threes
std::shared_ptr<Mesh> shuttlecock();  // a cork with a white feather cone opening upwards
std::shared_ptr<Mesh> pumpkin();      // a squat orange ball with ribs and a green stem
std::shared_ptr<Mesh> baozi();        // a white bun with pleats twisting to a knot
std::shared_ptr<Mesh> cheese();       // a yellow wedge with holes and a rind
std::shared_ptr<Mesh> cup();          // a white cup with a blue band, a handle and coffee inside
std::shared_ptr<Mesh> jelly();        // a pink tiered dome (drawn see-through)
std::shared_ptr<Mesh> apple();        // red with a blush, dimpled, with a stem and a leaf
std::shared_ptr<Mesh> gridBall();     // a dark ball under a raised bright lattice
std::shared_ptr<Mesh> pebble();       // a flattened grey stone with speckles and a quartz vein
}  // namespace skin_meshes
