// platform/core/transform.h
// Position, rotation and scale of a scene object, local to its parent, with the world values derived
// through the parent chain and cached until something above changes.
#pragma once

#include <vector>

#include "platform/core/math.h"

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(&owner) {}

    [[nodiscard]] const Vec3& localPosition() const { return m_localPosition; }
    [[nodiscard]] const Quat& localRotation() const { return m_localRotation; }
    [[nodiscard]] const Vec3& localScale() const { return m_localScale; }
    [[nodiscard]] Vec3 localEulerAngles() const { return math::eulerAngles(m_localRotation); }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(math::euler(degrees)); }
    void setLocalScale(const Vec3& s);

    [[nodiscard]] Vec3 position() const;
    // The same position, leaving this transform's world matrix as it is: a placement that moves the
    // object again at once reads it so, and does not list the object with its parent for nothing.
    [[nodiscard]] Vec3 positionUncached() const;
    [[nodiscard]] Quat rotation() const;
    [[nodiscard]] Vec3 lossyScale() const;
    [[nodiscard]] Vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
    [[nodiscard]] const Mat4& localToWorld() const;
    void setPosition(const Vec3& world);  // keeps the parent
    void setRotation(const Quat& world);

    [[nodiscard]] Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    [[nodiscard]] Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    [[nodiscard]] Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    [[nodiscard]] Vec3 transformPoint(const Vec3& local) const;
    // The world height of a point given in this transform's space, read from the cached world
    // matrix when it is current and otherwise worked out through the parents without computing or
    // caching any matrix: proximity and view tests use it to pass over far objects without making
    // their matrices current (which would put them back on the list a turning parent must mark).
    [[nodiscard]] float worldHeightOf(const Vec3& local) const;
    // No less than the most the world matrix stretches any direction, found the same way: from the
    // cached matrix when current, otherwise the product of each level's largest local scale.
    [[nodiscard]] float scaleBound() const;

    // Turns by Euler angles (degrees, z then x then y) about the object's own axes or the world's.
    void rotate(const Vec3& degrees, Space space = Space::Self);
    // Moves along the object's own axes (rotation only, no scale) or the world's.
    void translate(const Vec3& v, Space space = Space::Self);
    // Turns +z towards target, keeping +y as close to up as possible.
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

private:
    friend class SceneObject;
    friend class World;
    void markDirty();
    void refresh() const;
    void reset();  // back to the construction values, keeping the list's storage

    SceneObject* m_owner;
    mutable bool m_dirty = true;  // the world values below are stale
    Vec3 m_localPosition{0, 0, 0};
    Quat m_localRotation{1, 0, 0, 0};
    Vec3 m_localScale{1, 1, 1};
    mutable Mat4 m_world{1.0f};
    mutable Quat m_worldRotation{1, 0, 0, 0};
    mutable Vec3 m_worldScale{1, 1, 1};
    // Children whose world values were computed since this transform last went dirty: the only
    // ones a change here must mark, so that turning a tower root with thousands of hidden plates
    // costs what its visible ones cost. Entries of re-parented children are skipped.
    mutable std::vector<const Transform*> m_cleanChildren;
    mutable const Transform* m_listedIn = nullptr;  // the parent whose m_cleanChildren holds this one
};
