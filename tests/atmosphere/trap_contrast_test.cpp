// Traps stay recognisable in every colour theme: a hundred seeded themes on the main scene, each
// trap segment and a plain one painted as pictures under the same light, their colours compared.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/mesh_picture.h"
#include "platform/core/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "support/main_scene_fixture.h"

namespace {
class TrapContrast : public MainSceneFixture {
protected:
    TrapContrast() {
        loadMainScene();
        world->forEachObject([&](SceneObject& o) {
            auto* r = o.getComponent<MeshRenderer>();
            if (!r || (plain && fixedTrap && movingTrap)) return;
            if (o.tag() == "层板" && !plain) plain = r;
            if (o.tag() == "层板陷阱" && r->material == g->m_固定陷阱层板材质 && r->mesh->name == "wedge")
                fixedTrap = r;
            if (o.tag() == "层板陷阱" && r->material == g->m_移动陷阱层板材质) movingTrap = r;
        });
    }
    // The mean colour of the segment as painted, over the pixels it covers.
    static Vec3 seen(const MeshRenderer& r) {
        const mesh_picture::Picture p = mesh_picture::paint(*r.mesh, *r.material, 24);
        Vec3 sum(0);
        int n = 0;
        for (size_t i = 0; i < p.pixels.size(); i += 4) {
            if (p.pixels[i + 3] == 0) continue;
            sum += Vec3(p.pixels[i], p.pixels[i + 1], p.pixels[i + 2]) / 255.0f;
            ++n;
        }
        return n > 0 ? sum / float(n) : sum;
    }
    MeshRenderer* plain = nullptr;
    MeshRenderer* fixedTrap = nullptr;
    MeshRenderer* movingTrap = nullptr;
};
}  // namespace

TEST_F(TrapContrast, EveryTrapDiffersFromAPlainPlateInAHundredSeededThemes) {
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(fixedTrap, nullptr);
    ASSERT_NE(movingTrap, nullptr);
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        world->random().seed(seed);
        g->随机颜色();
        const Vec3 plate = seen(*plain);
        EXPECT_GT(glm::distance(seen(*fixedTrap), plate), 0.3f) << "fixed trap, theme " << seed;
        EXPECT_GT(glm::distance(seen(*movingTrap), plate), 0.3f) << "swinging trap, theme " << seed;
    }
}
