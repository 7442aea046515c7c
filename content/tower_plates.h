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
inline constexpr float kThickness = 0.2f;     // plate thickness, units
// Height of the segments' centre above the plate's layer height: a ball of radius 0.2 resting on
// plate k then reads the score of layer k (0 on the end plate), not one less.
inline constexpr float kLift = 0.75f;
inline constexpr float kSwingDegrees = 15;                // amplitude of a swinging trap
inline constexpr float kSwingSpeed = 10;                  // with the amplitude, a 3-second swing
inline constexpr const char* kPlateGemName = "板上宝石";  // a gem a template plate carries

struct 材质组 {
    std::shared_ptr<Material> 普通;      // plain segments
    std::shared_ptr<Material> 陷阱;      // fixed traps
    std::shared_ptr<Material> 移动陷阱;  // swinging traps
};

// A plate object carrying 层控制 and its trigger box, with one direct child per segment of the
// layout: 'P' plain ("层板"), 'T' trap ("层板陷阱"), 'S' swinging trap, '.' a gap.
层控制& 层板(World& w, SceneObject* parent, std::string_view name, 层难度 difficulty, std::string_view layout,
             const 材质组& m);
// The hazard: a wide trap body under the tower that rises once the run has passed 14 layers.
层控制& 深渊(World& w, SceneObject* parent, const std::shared_ptr<Material>& m);

// The template layouts per difficulty. Easy rings have two gaps and no trap, and two of the three
// carry a small gem, so that a short level can be climbed ahead of the crumbling. From normal on a trap
// sits between two gaps, so that a jump through either gap passes right beside it, while a ball
// resting on the ring drops through a gap before the trap turns under it. Medium rings swing that
// trap into the gaps or add a third gap the ball may fall through onto the ring below; hard rings
// carry two traps between three gaps, one of them swinging.
struct 模板 {
    层难度 difficulty;
    const char* layout;
    int gem = 0;  // jump energy of the gem every plate of this kind carries; 0: no gem
};
inline constexpr 模板 kTemplates[] = {
    {层难度::简单, "PPPP..PPPP..", 2}, {层难度::简单, "PPPPP..PPP..", 2}, {层难度::简单, "PPPPPP..PP.."},
    {层难度::普通, "PPP..T..PPPP"},    {层难度::普通, "PPPPP..T..PP"},    {层难度::普通, "PPPP..T..PPP"},
    {层难度::中等, "PPP..S..PPPP"},    {层难度::中等, "PPPP..S..PPP"},    {层难度::中等, "PP..T..PP..."},
    {层难度::较难, "PP..T..S..PP"},    {层难度::较难, "PP..S..T..PP"},    {层难度::较难, "PP..S..S..PP"},
};
}  // namespace tower_plates
