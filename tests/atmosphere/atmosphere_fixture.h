// tests/atmosphere/atmosphere_fixture.h
// The controller with just what the light, fog and colour operations touch: the main light, three
// ball lights, the snow and the theme materials. Its object is hidden, so none of its start-up runs;
// its routines run all the same. Frames are 0.1 s long: one frame per step of a dark phase, and the
// waits fall due on whole frames.
#pragma once

#include <memory>

#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "support/world_fixture.h"

class AtmosphereFixture : public WorldFixture {
protected:
    AtmosphereFixture() { build(); }

    // Builds the scene in a fresh World, for tests that try several cases in turn.
    void rebuild() {
        world = std::make_unique<World>();
        world->setStore(std::make_unique<MemoryStore>());
        build();
    }
    void build() {
        SceneObject& root = world->createObject("主逻辑");
        root.setActive(false);
        g = &root.addComponent<主逻辑>();
        g->m_主光源1 = light("主光源1", 0.9f);
        g->m_球光源 = light("球光源", 0.7f);
        g->m_球光源2 = light("球光源2", 0.7f);
        g->m_球光源3 = light("球光源3", 0.7f);
        snow = &world->createObject("下雪").addComponent<ParticleSystem>();
        g->m_下雪特效 = snow;
        fog().fogStartDistance = 10;
        g->m_背景板材质 = std::make_shared<Material>("背景板");
        g->m_普通层板材质 = std::make_shared<Material>("普通层板");
        g->m_固定陷阱层板材质 = std::make_shared<Material>("固定陷阱");
        g->m_移动陷阱层板材质 = std::make_shared<Material>("移动陷阱");
        g->m_柱子材质 = std::make_shared<Material>("柱子");
    }

    Light& light(const char* name, float intensity) {
        auto& l = world->createObject(name).addComponent<Light>();
        l.intensity = intensity;
        return l;
    }
    RenderSettings& fog() { return world->renderSettings(); }
    void frames(int n) { step(n, kStep); }

    static constexpr float kStep = 0.1f;
    主逻辑* g = nullptr;
    ParticleSystem* snow = nullptr;
};
