// A drawn plate segment leaves out a flat end only where a segment that stays put presses against it:
// a gap, a ring's open end or a swinging trap beside it shows the end. Once the plate breaks, every
// piece flies apart with both its ends.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/meshes.h"
#include "content/tower_plates.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "tower/plate.h"
#include "tower/tower_fixture.h"

namespace {
// Whether the mesh has a face in the radial half-plane at angle a: its end there.
bool hasEndAt(const Mesh& m, float aDegrees) {
    const auto onEnd = [&](Vec3 p) {
        if (std::hypot(p.x, p.z) < 0.01f) return false;
        const float d = std::remainder(glm::degrees(std::atan2(p.x, p.z)) - aDegrees, 360.0f);
        return std::fabs(d) < 0.01f;
    };
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        if (onEnd(m.positions[m.indices[t]]) && onEnd(m.positions[m.indices[t + 1]]) &&
            onEnd(m.positions[m.indices[t + 2]]))
            return true;
    return false;
}
}  // namespace

TEST(PlateEnds, ASegmentLeavesOutOnlyTheEndsAStillNeighbourPresses) {
    struct Case {
        const char* layout;
        std::vector<std::pair<bool, bool>> ends;  // per segment made, in order: its first, its last end
    };
    // A full ring closes across its seam; a short layout ends in gaps; a swinging trap keeps both
    // ends, and so do its neighbours towards it.
    for (const Case& c : {Case{"PPPPPPPPPPPP", std::vector<std::pair<bool, bool>>(12, {false, false})},
                          Case{"PT.SP.......", {{true, false}, {false, true}, {true, true}, {true, true}}},
                          Case{"PP", {{true, false}, {false, true}}},
                          Case{"TPPPPPPPPPP.",
                               {{true, false},
                                {false, false},
                                {false, false},
                                {false, false},
                                {false, false},
                                {false, false},
                                {false, false},
                                {false, false},
                                {false, false},
                                {false, false},
                                {false, true}}}}) {
        World w;
        const auto material = std::make_shared<Material>("plate", Color{1, 1, 1, 1});
        tower_plates::材质组 m{material, material, material, nullptr};
        层控制& plate = tower_plates::层板(w, nullptr, "plate", 层难度::普通, c.layout, m);
        std::vector<const SceneObject*> made;
        for (const SceneObject* s : plate.object().children())
            if (s->getComponent<MeshRenderer>()) made.push_back(s);
        ASSERT_EQ(made.size(), c.ends.size()) << c.layout;
        int at = 0;
        for (size_t k = 0; k < made.size(); ++k) {
            while (c.layout[at] == '.') ++at;
            const float a0 = float(at) * tower_plates::kSegmentDegrees,
                        a1 = a0 + tower_plates::kSegmentDegrees;
            const Mesh& look = *made[k]->getComponent<MeshRenderer>()->mesh;
            EXPECT_EQ(hasEndAt(look, a0), c.ends[k].first) << c.layout << " segment " << at << ": first end";
            EXPECT_EQ(hasEndAt(look, a1), c.ends[k].second) << c.layout << " segment " << at << ": last end";
            const bool whole = c.ends[k].first && c.ends[k].second;
            ASSERT_EQ(look.standalone == nullptr, whole) << c.layout << " segment " << at;
            if (!whole) {
                EXPECT_TRUE(hasEndAt(*look.standalone, a0) && hasEndAt(*look.standalone, a1))
                    << c.layout << " segment " << at << ": its stand-alone look has both ends";
            }
            ++at;
        }
    }
}

namespace {
class BrokenPlate : public TowerFixture {};
}  // namespace

TEST_F(BrokenPlate, EveryPieceOfABrokenPlateShowsBothItsEnds) {
    build();
    auto& plates = g->m_生成层板列表;
    ASSERT_GE(plates.size(), 4u);
    层控制& broken = *plates[plates.size() - 2];
    int without = 0;
    for (const SceneObject* s : broken.object().children())
        if (const auto* r = s->getComponent<MeshRenderer>(); r && r->mesh && r->mesh->standalone) ++without;
    ASSERT_GT(without, 0) << "a standing plate leaves out the ends its neighbours press";
    broken.破碎();
    step();
    for (const SceneObject* s : broken.object().children()) {
        const auto* r = s->getComponent<MeshRenderer>();
        if (r && r->mesh) {
            EXPECT_EQ(r->mesh->standalone, nullptr) << s->name();
        }
    }
}
