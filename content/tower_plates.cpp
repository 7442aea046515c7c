#include "content/tower_plates.h"

#include <string_view>

#include "content/meshes.h"
#include "game/scene_names.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "tower/plate.h"
#include "tower/plate_part.h"

namespace tower_plates {
namespace {

// One segment at its place on the ring; its mesh is built where it sits, so that its own rotation
// stays free for a swing about the column.
// The flat ends a segment of the layout needs drawn: none where it presses against a solid
// neighbour that stays put beside it. A swinging segment moves apart from its neighbours, so it keeps
// both ends and they keep theirs towards it; a gap, bare or glazed, shows the end beside it.
meshes::Ends 所需端面(std::string_view layout, int index) {
    const auto still = [&](int i) {
        const int k = (i + kSegments) % kSegments;
        const char c = k < int(layout.size()) ? layout[size_t(k)] : '.';
        return c != '.' && c != 'S';
    };
    if (!still(index)) return meshes::Ends::both;
    const int first = still(index - 1) ? 0 : int(meshes::Ends::first);
    const int last = still(index + 1) ? 0 : int(meshes::Ends::last);
    return meshes::Ends(first | last);
}

SceneObject& 段(World& w, SceneObject& plate, int index, char kind, meshes::Ends ends, const 材质组& m) {
    const float a0 = float(index) * kSegmentDegrees;
    auto mesh = meshes::wedge(a0, a0 + kSegmentDegrees, kInnerRadius, kOuterRadius, kThickness);
    SceneObject& s = w.createObject(kind == 'P' ? "段" : "陷阱段", &plate);
    s.setTag(kind == 'P' ? 场景标签::层板 : 场景标签::层板陷阱);
    s.transform().setLocalPosition(Vec3(0, kLift, 0));
    auto& r = s.addComponent<MeshRenderer>();
    // Drawn as the cheaper segment mesh, striped for a trap; it collides as the plain wedge.
    r.mesh = kind == 'P' ? meshes::plateSegment(a0, a0 + kSegmentDegrees, kInnerRadius, kOuterRadius,
                                                kThickness, ends)
                         : meshes::trapPlateSegment(a0, a0 + kSegmentDegrees, kInnerRadius, kOuterRadius,
                                                    kThickness, ends);
    r.material = kind == 'P' ? m.普通 : kind == 'S' ? m.移动陷阱 : m.陷阱;
    s.addComponent<MeshCollider>().mesh = mesh;
    if (kind == 'S') {
        auto& swing = s.addComponent<层板组件>();
        swing.m_旋转幅度 = kSwingDegrees;
        swing.m_旋转速度 = kSwingSpeed;
    }
    return s;
}

// A pane of glass filling a gap, seen through: drawn as the cheaper pane mesh, it collides as the
// plain wedge. Its collider sits on a child that stays out of the scene until the ball stands over
// this ring, so a tall tower's panes cost the physics nothing.
void 玻璃段(World& w, SceneObject& plate, int index, const 材质组& m) {
    const float a0 = float(index) * kSegmentDegrees;
    SceneObject& s = w.createObject("玻璃段", &plate);
    s.transform().setLocalPosition(Vec3(0, kLift, 0));
    auto& r = s.addComponent<MeshRenderer>();
    r.mesh = meshes::glassPane(a0, a0 + kSegmentDegrees, kInnerRadius, kOuterRadius, kThickness);
    r.material = m.玻璃;
    SceneObject& floor = w.createObject("玻璃托", &s);
    floor.setTag(场景标签::层板玻璃);
    floor.addComponent<MeshCollider>().mesh =
        meshes::wedge(a0, a0 + kSegmentDegrees, kInnerRadius, kOuterRadius, kThickness);
    floor.setActive(false);
}

void 触发盒(SceneObject& o, Vec3 size) {
    auto& box = o.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = Vec3(0, kLift, 0);
    box.size = size;
}
}  // namespace

层控制& 层板(World& w, SceneObject* parent, std::string_view name, 层难度 difficulty, std::string_view layout,
             const 材质组& m) {
    SceneObject& plate = w.createObject(std::string(name), parent);
    auto& control = plate.addComponent<层控制>();
    control.m_当前层难度 = difficulty;
    触发盒(plate, Vec3(2 * kOuterRadius, kThickness, 2 * kOuterRadius));
    const bool panes = difficulty == 层难度::简单 && m.玻璃;
    for (int i = 0; i < int(layout.size()) && i < kSegments; ++i) {
        if (layout[size_t(i)] != '.')
            段(w, plate, i, layout[size_t(i)], 所需端面(layout, i), m);
        else if (panes)
            玻璃段(w, plate, i, m);
    }
    return control;
}

层控制& 深渊(World& w, SceneObject* parent, const std::shared_ptr<Material>& m) {
    SceneObject& hazard = w.createObject("深渊", parent);
    auto& control = hazard.addComponent<层控制>();
    触发盒(hazard, Vec3(6, 1, 6));
    SceneObject& body = w.createObject(场景物体::深渊体, &hazard);
    body.setTag(场景标签::层板陷阱);
    auto mesh = meshes::cylinder(3.0f, 1.0f, 24);
    auto& r = body.addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.material = m;
    body.addComponent<MeshCollider>().mesh = mesh;
    return control;
}
}  // namespace tower_plates
