// platform/physics/contact.h
// What a contact hook is told: the other collider's object, its tag and its parent, and where the
// two touched.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/core/ref.h"

class SceneObject;
class Collider;

struct Contact {
    Ref<SceneObject> other;             // the object of the other collider
    std::string otherTag;               // its tag when the contact began
    Ref<SceneObject> otherParent;       // its parent, empty at the root
    Collider* otherCollider = nullptr;  // valid during the hook only
    Vec3 point{0, 0, 0};                // a world point of the contact
    Vec3 normal{0, 1, 0};               // world normal pointing towards this object
};
