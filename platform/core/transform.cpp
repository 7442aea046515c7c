#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene_object.h"

namespace {
// The affine inverse of a world matrix, remembered for the last matrix asked about: a tower build
// places every plate and decoration under the same column, twice each.
const Mat4& inverseOf(const Mat4& m) {
    thread_local Mat4 last{0.0f}, inverse{0.0f};
    thread_local bool known = false;
    if (!known || m != last) {
        last = m;
        inverse = glm::affineInverse(m);
        known = true;
    }
    return inverse;
}

// Where a point given in a parent's space lies in the world: the translation column of a child's
// world matrix, worked out the one way both the cached matrix and an uncached read use.
Vec3 placeInParent(const Mat4& pm, const Vec3& t) {
    const Vec3 px(pm[0]), py(pm[1]), pz(pm[2]);
    return px * t.x + py * t.y + pz * t.z + Vec3(pm[3]);
}
}  // namespace

void Transform::markDirty() {
    if (m_dirty) return;  // everything below is dirty already
    m_dirty = true;
    if (m_cleanChildren.empty()) return;  // a leaf, or no child computed since
    // A child that was never computed since, is dirty already: only the listed ones need marking.
    std::vector<const Transform*> clean;
    clean.swap(m_cleanChildren);
    for (const Transform* c : clean) {
        if (c->m_listedIn != this) continue;  // re-parented since it was listed
        c->m_listedIn = nullptr;
        const_cast<Transform*>(c)->markDirty();
    }
    clean.clear();
    if (m_cleanChildren.empty()) m_cleanChildren.swap(clean);  // keep the capacity
}

void Transform::reset() {
    m_localPosition = Vec3(0, 0, 0);
    m_localRotation = Quat(1, 0, 0, 0);
    m_localScale = Vec3(1, 1, 1);
    m_dirty = true;
    m_cleanChildren.clear();
    m_listedIn = nullptr;
}

void Transform::setLocalPosition(const Vec3& p) {
    m_localPosition = p;
    m_dirty = false;  // force the walk below
    markDirty();
}

void Transform::setLocalRotation(const Quat& q) {
    m_localRotation = glm::normalize(q);
    m_dirty = false;
    markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
    m_localScale = s;
    m_dirty = false;
    markDirty();
}

void Transform::refresh() const {
    if (!m_dirty) return;
    // The local matrix is rotation × scale plus translation; composing it with the parent's affine
    // matrix directly costs a third of building it and multiplying two full 4 × 4 matrices.
    glm::mat3 rs = glm::mat3_cast(m_localRotation);
    rs[0] *= m_localScale.x;
    rs[1] *= m_localScale.y;
    rs[2] *= m_localScale.z;
    if (SceneObject* p = m_owner->parent()) {
        const Transform& pt = p->transform();
        pt.refresh();
        const Mat4& pm = pt.m_world;
        const Vec3 px(pm[0]), py(pm[1]), pz(pm[2]);
        for (int i = 0; i < 3; ++i) m_world[i] = Vec4(px * rs[i].x + py * rs[i].y + pz * rs[i].z, 0.0f);
        m_world[3] = Vec4(placeInParent(pm, m_localPosition), 1.0f);
        m_worldRotation = glm::normalize(pt.m_worldRotation * m_localRotation);
        m_worldScale = pt.m_worldScale * m_localScale;
        if (m_listedIn != &pt) {
            pt.m_cleanChildren.push_back(this);
            m_listedIn = &pt;
        }
    } else {
        for (int i = 0; i < 3; ++i) m_world[i] = Vec4(rs[i], 0.0f);
        m_world[3] = Vec4(m_localPosition, 1.0f);
        m_worldRotation = m_localRotation;
        m_worldScale = m_localScale;
    }
    m_dirty = false;
}

const Mat4& Transform::localToWorld() const {
    refresh();
    return m_world;
}

Vec3 Transform::position() const {
    refresh();
    return Vec3(m_world[3]);
}

Vec3 Transform::positionUncached() const {
    if (!m_dirty) return Vec3(m_world[3]);
    if (SceneObject* p = m_owner->parent())
        return placeInParent(p->transform().localToWorld(), m_localPosition);
    return m_localPosition;
}

Quat Transform::rotation() const {
    refresh();
    return m_worldRotation;
}

Vec3 Transform::lossyScale() const {
    refresh();
    return m_worldScale;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    refresh();
    return Vec3(m_world * Vec4(local, 1.0f));
}

float Transform::worldHeightOf(const Vec3& p) const {
    if (!m_dirty) return m_world[0].y * p.x + m_world[1].y * p.y + m_world[2].y * p.z + m_world[3].y;
    const Vec3 inParent = m_localPosition + m_localRotation * (m_localScale * p);
    if (const SceneObject* parent = m_owner->parent()) return parent->transform().worldHeightOf(inParent);
    return inParent.y;
}

float Transform::scaleBound() const {
    if (!m_dirty) {
        // The largest stretch of a matrix is at most the root of its columns' squared lengths.
        const auto len2 = [&](int c) { return glm::dot(Vec3(m_world[c]), Vec3(m_world[c])); };
        return std::sqrt(len2(0) + len2(1) + len2(2));
    }
    const Vec3 s = glm::abs(m_localScale);
    const float own = std::max({s.x, s.y, s.z});
    if (const SceneObject* parent = m_owner->parent()) return own * parent->transform().scaleBound();
    return own;
}

void Transform::setPosition(const Vec3& world) {
    if (SceneObject* p = m_owner->parent()) {
        // A world matrix is rotation and scale plus a move: its affine inverse is exact and costs a
        // third of a general one, which a tower build pays twice for every plate it places.
        setLocalPosition(Vec3(inverseOf(p->transform().localToWorld()) * Vec4(world, 1.0f)));
    } else {
        setLocalPosition(world);
    }
}

void Transform::setRotation(const Quat& world) {
    if (SceneObject* p = m_owner->parent()) {
        setLocalRotation(glm::inverse(p->transform().rotation()) * world);
    } else {
        setLocalRotation(world);
    }
}

void Transform::rotate(const Vec3& degrees, Space space) {
    const Quat q = math::euler(degrees);
    if (space == Space::Self) {
        setLocalRotation(m_localRotation * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::translate(const Vec3& v, Space space) {
    if (space == Space::Self) {
        setPosition(position() + rotation() * v);
    } else {
        setPosition(position() + v);
    }
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    setRotation(math::lookRotation(target - position(), up));
}
