// The physics engine of every executable that links the platform target: Bullet. It is compiled
// into those executables rather than into a library, so that the engine model finds it whatever
// order the libraries are linked in; a build with another engine compiles its own instead.
#include "platform/physics/bullet/bullet_backend.h"

std::unique_ptr<PhysicsBackend> makePhysicsBackend(World& world) {
    return makeBulletBackend(world);
}
