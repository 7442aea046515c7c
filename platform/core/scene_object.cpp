/*
 * Keeps the scene tree's links and active flags in step, and runs component hooks as a result. A
 * change of flag or parent ends in refreshActive, which works out the effective state from the top
 * down and wakes or puts to sleep the components of objects whose state flipped. Hooks run through
 * the World's guarded call and may change the object under the loop, so the loops that wake
 * components or deliver contacts test its state again as they go. While the World suspends
 * activation, flags still change but the hooks wait.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/world.h"

void SceneObject::setActive(bool active) {
    if (!m_alive || m_activeSelf == active) return;
    m_activeSelf = active;
    refreshActive(m_parent ? m_parent->m_activeInHierarchy : true);
}

void SceneObject::refreshActive(bool parentActive) {
    const bool now = parentActive && m_activeSelf;
    if (now != m_activeInHierarchy) {
        m_activeInHierarchy = now;
        if (m_world->activationSuspended()) {
            // Woken later, when the build resumes.
        } else if (now) {
            activateComponents();
        } else {
            deactivateComponents();
        }
    }
    // Passes the member rather than now, since a hook above may have switched this object again.
    // Empty slots left by departed children are skipped.
    for (size_t i = 0; i < m_children.size(); ++i)
        if (SceneObject* c = m_children[i]) c->refreshActive(m_activeInHierarchy);
}

void SceneObject::activateComponents() {
    // By index, as a hook may add components and move the vector's storage; the component itself
    // stays put on the heap.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component& c = *m_components[i];
        if (!m_activeInHierarchy || !m_alive) return;  // a hook switched us off again
        if (!c.m_created) {
            // Set before the hook runs, so a nested activation from inside onCreate does not
            // create it twice.
            c.m_created = true;
            if (c.m_hooks & Component::kCreate) m_world->guarded(c, "onCreate", [&] { c.onCreate(); });
        }
        // onCreate may have hidden or destroyed the object; enlisting now would list a component
        // that is not visible.
        if (!m_activeInHierarchy || !m_alive) return;
        m_world->enlist(c);
        if (!c.m_enabled) {
            c.m_enabled = true;
            if (c.m_hooks & Component::kEnable) m_world->guarded(c, "onEnable", [&] { c.onEnable(); });
        }
    }
}

void SceneObject::deactivateComponents() {
    for (auto& cp : m_components) {
        Component& c = *cp;
        m_world->delist(c);
        if (c.m_enabled) {
            c.m_enabled = false;
            if (c.m_hooks & Component::kDisable) m_world->guarded(c, "onDisable", [&] { c.onDisable(); });
        }
    }
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == m_parent || parent == this) return;
    for (SceneObject* p = parent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    Vec3 pos{}, scale{};
    Quat rot{};
    // Read before unlinking, because these values derive from the old parent chain.
    if (keepWorld) {
        pos = m_transform.position();
        rot = m_transform.rotation();
        scale = m_transform.lossyScale();
    }
    if (m_parent) m_parent->removeChild(*this);
    m_parent = parent;
    if (parent) parent->addChild(*this);
    // markDirty returns at once on a dirty transform, so the flag is cleared first to force the
    // walk to the children.
    m_transform.m_dirty = false;
    m_transform.markDirty();
    if (keepWorld) {
        Vec3 ps{1, 1, 1};
        if (parent) ps = parent->transform().lossyScale();
        m_transform.setRotation(rot);
        m_transform.setPosition(pos);
        // World scale 6 under a parent of scale 2 becomes local 3; an axis where the parent's
        // scale is 0 keeps the world value instead of dividing by zero.
        m_transform.setLocalScale(Vec3(ps.x != 0 ? scale.x / ps.x : scale.x,
                                       ps.y != 0 ? scale.y / ps.y : scale.y,
                                       ps.z != 0 ? scale.z / ps.z : scale.z));
    }
    refreshActive(parent ? parent->m_activeInHierarchy : true);
    m_world->reparented(*this);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (SceneObject* c : m_children)
        if (c && c->m_name.str() == name) return c;
    return nullptr;
}

void SceneObject::addChild(SceneObject& child) {
    // Closes the gaps once they fill half the list: 4 holes in 8 slots compact to 4 children, and
    // the new one takes slot 4.
    if (m_childHoles > 0 && m_childHoles * 2 >= m_children.size()) compactChildren();
    child.m_childSlot = uint32_t(m_children.size());
    m_children.push_back(&child);
}

void SceneObject::removeChild(SceneObject& child) {
    size_t slot = child.m_childSlot;
    if (slot >= m_children.size() || m_children[slot] != &child) {
        auto it = std::find(m_children.begin(), m_children.end(), &child);
        if (it == m_children.end()) return;
        slot = size_t(it - m_children.begin());
    }
    m_children[slot] = nullptr;
    ++m_childHoles;
}

void SceneObject::compactChildren() const {
    size_t w = 0;
    for (SceneObject* c : m_children) {
        if (!c) continue;
        c->m_childSlot = uint32_t(w);
        // The write index never passes the read position, so order survives in place: A, empty, B
        // becomes A, B, with B's slot going from 2 to 1.
        m_children[w++] = c;
    }
    m_children.resize(w);
    m_childHoles = 0;
}

Component& SceneObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.m_object = this;
    m_componentHooks |= ref.m_hooks;
    m_world->registerNewComponent(ref);
    // Stored before any hook runs, so onCreate can already find the component through its object.
    m_components.push_back(std::move(c));
    if (m_world->activationSuspended()) m_world->noteBuilt(*this);  // wakes when the build resumes
    if (m_activeInHierarchy && !m_world->activationSuspended()) {
        if (!ref.m_created) {
            ref.m_created = true;
            if (ref.m_hooks & Component::kCreate) m_world->guarded(ref, "onCreate", [&] { ref.onCreate(); });
        }
        if (m_activeInHierarchy && m_alive) {
            m_world->enlist(ref);
            // If onCreate hid and showed the object again, activateComponents has already enabled
            // this component, and the flag prevents a second onEnable.
            if (!ref.m_enabled) {
                ref.m_enabled = true;
                if (ref.m_hooks & Component::kEnable)
                    m_world->guarded(ref, "onEnable", [&] { ref.onEnable(); });
            }
        }
    }
    return ref;
}

void SceneObject::sendContact(const Contact& contact, bool overlap) {
    const uint32_t bit = overlap ? Component::kOverlap : Component::kContact;
    for (size_t i = 0; i < m_components.size(); ++i) {  // by index: a hook may add components
        if (!m_alive || !m_activeInHierarchy) return;
        Component& c = *m_components[i];
        if (!(c.m_hooks & bit)) continue;
        if (overlap) {
            m_world->guarded(c, "onOverlap", [&] { c.onOverlap(contact); });
        } else {
            m_world->guarded(c, "onContact", [&] { c.onContact(contact); });
        }
    }
}
