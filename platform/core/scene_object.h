// platform/core/scene_object.h
// A scene object: name, tag, parent and children, its own active flag, a Transform and its
// components. Active in the hierarchy means its own flag and every ancestor's are set; an object
// that is not gets no first-frame hook, no per-frame hook and no physics until it is shown again.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/shared_text.h"
#include "platform/core/transform.h"

class World;
class Scene;

class alignas(64) SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    [[nodiscard]] const std::string& name() const { return m_name.str(); }
    void setName(std::string name) { m_name = SharedText(std::move(name)); }
    [[nodiscard]] const std::string& tag() const { return m_tag.isNone() ? untagged() : m_tag.str(); }
    void setTag(std::string tag) { m_tag = SharedText(std::move(tag)); }
    [[nodiscard]] bool compareTag(std::string_view t) const { return tag() == t; }

    [[nodiscard]] Transform& transform() { return m_transform; }
    [[nodiscard]] const Transform& transform() const { return m_transform; }

    [[nodiscard]] bool activeSelf() const { return m_activeSelf; }
    [[nodiscard]] bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);

    [[nodiscard]] SceneObject* parent() const { return m_parent; }
    // Re-parents; with keepWorld the world position, rotation and scale stay as they are.
    void setParent(SceneObject* parent, bool keepWorld = true);
    [[nodiscard]] const std::vector<SceneObject*>& children() const {
        if (m_childHoles > 0) compactChildren();
        return m_children;
    }
    [[nodiscard]] SceneObject* findChild(std::string_view name) const;  // direct children only

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->m_hooks = Component::hookMaskOf<T>();
        c->m_registry = Component::visibleListOf<T>();
        c->m_cloner = &Component::cloneAs<T>;
        return static_cast<T&>(attach(std::move(c)));
    }
    template <class T>
    [[nodiscard]] T* getComponent() const {
        for (const auto& c : m_components)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    }
    // This object's components of type T, then its descendants' in depth-first order.
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        getComponents(out);
        for (auto* ch : m_children)
            if (ch) ch->getComponentsInChildren(out, includeInactive);
    }
    template <class T>
    [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* p = getComponent<T>()) return p;
        for (auto* ch : m_children)
            if (auto* p = ch ? ch->template getComponentInChildren<T>(includeInactive) : nullptr) return p;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // Calls onContact (or onOverlap) of every component that has it, each guarded; stops when a hook
    // hides or destroys the object. The physics world reports contacts through this.
    void sendContact(const Contact& contact, bool overlap);

    [[nodiscard]] World& world() const { return *m_world; }
    [[nodiscard]] Scene* scene() const { return m_scene; }
    [[nodiscard]] bool isDestroyed() const { return !m_alive; }
    [[nodiscard]] uint32_t generation() const { return m_generation; }
    [[nodiscard]] uint64_t creationOrder() const { return m_serial; }  // 1, 2, ... within the World

private:
    friend class World;
    friend class ObjectPool;
    friend class Transform;
    friend class RefBase;
    friend class CloneContext;
    SceneObject() : m_transform(*this) {}
    static const std::string& untagged() {
        static const std::string tag = "Untagged";
        return tag;
    }

    Component& attach(std::unique_ptr<Component> c);
    void addChild(SceneObject& child);
    void removeChild(SceneObject& child);
    void compactChildren() const;
    void refreshActive(bool parentActive);
    void activateComponents();
    void deactivateComponents();

    // What a teardown reads and writes comes first, in one cache line: tearing down a tower of
    // thousands of layers then costs about one line per object rather than one per field it reads.
    // Children in order. A child that leaves leaves an empty slot, closed up when the list is next
    // read from outside (or grows), so that destroying a tower's plates one by one stays linear.
    mutable std::vector<SceneObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    uint32_t m_generation = 1;      // bumped at destroy: Refs to the old object read empty
    uint32_t m_componentHooks = 0;  // every hook any of its components has (Component::Hook bits)
    uint32_t m_poolSlot = 0;        // chunk × chunk size + slot in the World's object pool
    bool m_alive = false;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;

    // Then what a height or view test reads of an object it passes over: the parent and the local
    // placement (the transform keeps those first), again in one line.
    SceneObject* m_parent = nullptr;
    Transform m_transform;

    World* m_world = nullptr;
    mutable uint32_t m_childHoles = 0;  // empty slots in m_children
    uint32_t m_childSlot = 0;           // this object's index in its parent's m_children
    uint32_t m_cloneStamp = 0;          // set on source objects while they are being cloned
    SceneObject* m_cloneTwin = nullptr;
    uint64_t m_serial = 0;  // creation order within the World
    Scene* m_scene = nullptr;
    SharedText m_name;  // shared with the objects cloned from this one
    SharedText m_tag;   // likewise; none reads as "Untagged"
};
