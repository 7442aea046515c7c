#include "platform/physics/collider.h"

#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

Collider::Collider(const Collider& o)
    : Component(o), enabled(o.enabled), isTrigger(o.isTrigger), center(o.center) {}

MeshCollider::MeshCollider(const MeshCollider& o) : Collider(o), mesh(o.mesh) {
    if (!o.points.empty()) points = o.points;
}

// The physics world reads the flag every step, so this and a plain field write behave the same.
void Collider::setEnabled(bool on) {
    enabled = on;
}

void Collider::onEnable() {
    world().physics().add(*this);
}

void Collider::onDisable() {
    world().physics().remove(*this);
}
