// content/tower_plates.h
// The plate templates of the main scene, generated in code: rings of wedge segments around the
// column, drawn from a layout string, one character per 30° segment.
#pragma once

#include <memory>
#include <string_view>

#include "tower/difficulty.h"

class World;
class SceneObject;
class Material;
class 层控制;

namespace tower_plates {
inline constexpr int kSegments = 12;          // segments of a full ring
inline constexpr float kSegmentDegrees = 30;  // angle of one segment
inline constexpr float kInnerRadius = 0.45f;  // the column's surface
inline constexpr float kOuterRadius = 1.95f;  // the ring's rim; the ball rolls at radius 1.55
// One jump rises 0.72: a layer is low enough that one tap carries the ball through the gap above
// and a little over it, and high enough that a ball resting on a ring clears the ring above.
inline constexpr float kLayerHeight = 0.52f;  // units between two layers
inline constexpr float kThickness = 0.06f;    // plate thickness, units
inline constexpr float kBallRadius = 0.1f;    // the ball's radius, units
// Height of the segments' centre above the plate's layer height: a ball resting on plate k then
// reads the score of layer k (0 on the end plate), not one less, and the ball's start, 1.5 above
// the end plate's layer, lies between two rings instead of inside one.
inline constexpr float kLift = 0.7f;
inline constexpr float kTopAbovePlate = kLift + kThickness / 2;  // a segment's top above its plate
static_assert(kLift + kThickness / 2 + kBallRadius > kLayerHeight &&
                  kLift + kThickness / 2 + kBallRadius <= 2 * kLayerHeight,
              "a resting ball reads its own layer");
static_assert(kLayerHeight - kThickness - 2 * kBallRadius > 0.02f, "a resting ball clears the ring above");
static_assert(kLift + kLayerHeight + kThickness / 2 < 1.5f - kBallRadius &&
                  kLift + 2 * kLayerHeight - kThickness / 2 > 1.5f + kBallRadius,
              "the ball starts between the rings");
inline constexpr float kSwingDegrees = 8;                 // amplitude of a swinging trap
inline constexpr float kSwingSpeed = 8;                   // with the amplitude, a 2-second swing
inline constexpr const char* kPlateGemName = "板上宝石";  // a gem a template plate carries

struct 材质组 {
    std::shared_ptr<Material> 普通;      // plain segments
    std::shared_ptr<Material> 陷阱;      // fixed traps
    std::shared_ptr<Material> 移动陷阱;  // swinging traps
    std::shared_ptr<Material> 玻璃;      // the panes in the gaps of easy plates; none: no panes
};

// A plate object carrying 层控制 and its trigger box, with one direct child per segment of the
// layout: 'P' plain ("层板"), 'T' trap ("层板陷阱"), 'S' swinging trap, '.' a gap. The gaps of an easy
// plate hold panes of glass ("层板玻璃") that only the first levels keep (tower/glass_floors.h).
层控制& 层板(World& w, SceneObject* parent, std::string_view name, 层难度 difficulty, std::string_view layout,
             const 材质组& m);
// The hazard: a wide trap body under the tower that rises once the run has passed 14 layers.
层控制& 深渊(World& w, SceneObject* parent, const std::shared_ptr<Material>& m);

// The template layouts per difficulty, each gap one segment wide: a ball passes a gap in the
// first part of its flight, and the ring turns the piece after the gap under it before it comes
// down. Easy rings have three gaps and no trap, and two of the three carry a small gem, so that a
// short level can be climbed ahead of the crumbling. From normal on a trap sits between two gaps,
// so that a ball resting on the ring drops through a gap before the trap turns under it, and a
// jump is good only through the gap whose far side is plain. Medium rings swing that trap or add a
// short piece; hard rings carry two traps, one of them swinging or both.
struct 模板 {
    层难度 difficulty;
    const char* layout;
    int gem = 0;  // jump energy of the gem every plate of this kind carries; 0: no gem
};
inline constexpr 模板 kTemplates[] = {
    {层难度::简单, "PPP.PPP.PPP.", 2}, {层难度::简单, "PPPP.PP.PPP.", 2}, {层难度::简单, "PPPPP.PPP.P."},
    {层难度::普通, "PPP.T.PPP.PP"},    {层难度::普通, "PPPP.T.PP.PP"},    {层难度::普通, "PP.T.PPPPP.P"},
    {层难度::中等, "PPP.S.PPP.PP"},    {层难度::中等, "PP.S.PPPP.PP"},    {层难度::中等, "PP.T.PP.PPP."},
    {层难度::较难, "PP.T.PP.S.PP"},    {层难度::较难, "PP.S.PP.T.PP"},    {层难度::较难, "PP.S.PP.S.PP"},
};
}  // namespace tower_plates
