// platform/physics/bullet/bullet_backend.h
// The physics backend on Bullet, made for one World. Including this names no Bullet header.
#pragma once

#include <memory>

#include "platform/physics/physics_backend.h"

std::unique_ptr<PhysicsBackend> makeBulletBackend(World& world);
