// Traps stay recognisable in every colour theme: a hundred seeded themes on the main scene, each
// trap segment and a plain one painted as pictures under the same light, each trap pixel held
// against the plain plate's colour.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "content/mesh_picture.h"
#include "game/scene_names.h"
#include "platform/core/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "support/main_scene_fixture.h"
#include "tower/plate.h"

namespace {
class TrapContrast : public MainSceneFixture {
protected:
    TrapContrast() {
        loadMainScene();
        world->forEachObject([&](SceneObject& o) {
            auto* r = o.getComponent<MeshRenderer>();
            if (!r || (plain && fixedTrap && movingTrap)) return;
            if (o.tag() == 场景标签::层板 && !plain) plain = r;
            if (o.tag() == 场景标签::层板陷阱 && r->material == g->m_固定陷阱层板材质 &&
                r->mesh->name == "wedge")
                fixedTrap = r;
            if (o.tag() == 场景标签::层板陷阱 && r->material == g->m_移动陷阱层板材质) movingTrap = r;
        });
        if (SceneObject* body = g->m_深渊->object().findChild(场景物体::深渊体))
            hazard = body->getComponent<MeshRenderer>();
    }
    // The covered pixels of the segment as painted.
    static std::vector<Vec3> seen(const MeshRenderer& r) {
        const mesh_picture::Picture p = mesh_picture::paint(*r.mesh, *r.material, 24);
        std::vector<Vec3> out;
        for (size_t i = 0; i < p.pixels.size(); i += 4)
            if (p.pixels[i + 3] > 0)
                out.push_back(Vec3(p.pixels[i], p.pixels[i + 1], p.pixels[i + 2]) / 255.0f);
        return out;
    }
    static Vec3 mean(const std::vector<Vec3>& pixels) {
        Vec3 sum(0);
        for (const Vec3& c : pixels) sum += c;
        return pixels.empty() ? sum : sum / float(pixels.size());
    }
    // How far, on average, a pixel of the trap lies from the plain plate's colour.
    static float apart(const std::vector<Vec3>& trap, Vec3 plate) {
        float sum = 0;
        for (const Vec3& c : trap) sum += glm::distance(c, plate);
        return trap.empty() ? 0 : sum / float(trap.size());
    }
    MeshRenderer* plain = nullptr;
    MeshRenderer* fixedTrap = nullptr;
    MeshRenderer* movingTrap = nullptr;
    MeshRenderer* hazard = nullptr;
};

// The mesh carries the traps' dark stripes: its tints hold the full colour and a darker shade, so
// whatever colour a theme gives the material, the stripes stay.
bool striped(const Mesh& m) {
    bool dark = false, full = false;
    for (const Color& c : m.colors) {
        dark = dark || c.r < 0.6f;
        full = full || c.r > 0.99f;
    }
    return dark && full;
}
}  // namespace

// The traps and the hazard alike: their colour stands apart from a plain plate and their stripes
// stay, whatever the theme.
TEST_F(TrapContrast, EveryTrapDiffersFromAPlainPlateInAHundredSeededThemes) {
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(fixedTrap, nullptr);
    ASSERT_NE(movingTrap, nullptr);
    ASSERT_NE(hazard, nullptr);
    EXPECT_TRUE(striped(*fixedTrap->mesh));
    EXPECT_TRUE(striped(*movingTrap->mesh));
    EXPECT_TRUE(striped(*hazard->mesh)) << "the hazard wears the traps' stripes";
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        world->random().seed(seed);
        g->随机颜色();
        const Vec3 plate = mean(seen(*plain));
        EXPECT_GT(apart(seen(*fixedTrap), plate), 0.3f) << "fixed trap, theme " << seed;
        EXPECT_GT(apart(seen(*movingTrap), plate), 0.3f) << "swinging trap, theme " << seed;
        EXPECT_GT(apart(seen(*hazard), plate), 0.3f) << "hazard, theme " << seed;
    }
}
