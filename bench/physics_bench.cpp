// Physics budgets: one step of the visible tower (35 plates of 13 convex segments under a turning
// root, one ball resting on top) must stay under 0.1 ms and not grow with the hidden plates below;
// showing and hiding one plate must stay under 20 µs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"

namespace {

constexpr int kSegments = 13;
constexpr int kVisiblePlates = 35;
constexpr float kLayerHeight = 0.5f;

// One wedge of a ring, as a renderer would have it: each face with its own vertices.
std::shared_ptr<Mesh> wedgeMesh() {
    auto mesh = std::make_shared<Mesh>();
    const float span = 6.2831853f / kSegments;
    for (int i = 0; i <= 4; ++i) {
        const float a = span * float(i) / 4.0f;
        for (float r : {0.6f, 2.0f})
            for (float y : {-0.1f, 0.1f})
                mesh->positions.insert(mesh->positions.end(), 3, Vec3(r * std::cos(a), y, r * std::sin(a)));
    }
    return mesh;
}

struct Tower {
    World w;
    SceneObject* root = nullptr;
    std::vector<SceneObject*> plates;

    explicit Tower(int hiddenPlates) {
        w.physics().setGravity(Vec3(0, -9, 0));
        root = &w.createObject("tower");
        const auto mesh = wedgeMesh();
        for (int p = 0; p < kVisiblePlates + hiddenPlates; ++p) {
            SceneObject& plate = w.createObject("plate", root);
            plate.transform().setLocalPosition(Vec3(0, -kLayerHeight * float(p), 0));
            for (int s = 0; s < kSegments; ++s) {
                SceneObject& seg = w.createObject("segment", &plate);
                seg.transform().setLocalEulerAngles(Vec3(0, 360.0f / kSegments * float(s), 0));
                seg.addComponent<MeshCollider>().mesh = mesh;
                seg.setTag("层板");
            }
            plates.push_back(&plate);
        }
        SceneObject& ball = w.createObject("ball");
        ball.transform().setPosition(Vec3(1.3f, 0.4f, 0));
        ball.addComponent<SphereCollider>().radius = 0.2f;
        ball.addComponent<Rigidbody>().constraints =
            Rigidbody::kFreezePositionX | Rigidbody::kFreezePositionZ | Rigidbody::kFreezeRotation;
        w.physics().update(PhysicsWorld::kStep);  // every plate has stood in the world once
        for (size_t p = kVisiblePlates; p < plates.size(); ++p) plates[p]->setActive(false);
        for (int i = 0; i < 50; ++i) turnAndStep();  // the ball lands and rests
    }

    void turnAndStep() {
        root->transform().rotate(Vec3(0, 0.6f, 0));
        w.physics().update(PhysicsWorld::kStep);
    }
};

void BM_PhysicsStepVisibleTower(benchmark::State& state) {
    Tower tower(int(state.range(0)));
    for (auto _ : state) tower.turnAndStep();
    state.counters["hidden plates"] = double(state.range(0));
}
BENCHMARK(BM_PhysicsStepVisibleTower)->Arg(0)->Arg(900)->Unit(benchmark::kMicrosecond);

void BM_PhysicsShowAndHidePlate(benchmark::State& state) {
    Tower tower(900);
    SceneObject& plate = *tower.plates[kVisiblePlates + 10];
    for (auto _ : state) {
        plate.setActive(true);
        tower.w.physics().refresh();  // its 13 segments enter the backend
        plate.setActive(false);       // and leave it at once
    }
}
BENCHMARK(BM_PhysicsShowAndHidePlate)->Unit(benchmark::kMicrosecond);

}  // namespace
