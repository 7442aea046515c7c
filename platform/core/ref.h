// platform/core/ref.h
// Ref<T>: a reference to a scene object or a component that reads empty once its target's object is
// destroyed. Objects live in pooled storage that outlives every Ref, so a stale Ref costs one
// generation compare, never a dangling read. While a hierarchy is cloned, Refs copied into the new
// components that point inside the source hierarchy are remapped to the copies.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

class SceneObject;
class Component;

// Thrown when code follows an empty Ref: the frame loop logs it against the hook that did it and
// carries on with the next hook, so a scene fault costs one behaviour, not the game.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase& o);
    RefBase& operator=(const RefBase& o) = default;

    [[nodiscard]] bool alive() const;
    [[nodiscard]] SceneObject* ownerObject() const { return alive() ? m_owner : nullptr; }
    void reset() { *this = RefBase(); }

protected:
    void set(SceneObject* owner, Component* component);
    [[nodiscard]] static SceneObject* ownerOf(Component* c);

    SceneObject* m_owner = nullptr;    // the object, or the component's object
    Component* m_component = nullptr;  // null for a reference to an object
    uint32_t m_generation = 0;         // the owner's generation when the reference was made

    friend class CloneContext;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { assign(p); }
    Ref(T& p) { assign(&p); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& o) {
        assign(o.get());
    }

    [[nodiscard]] T* get() const {
        if (!alive()) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return m_owner;
        } else {
            return static_cast<T*>(m_component);
        }
    }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    explicit operator bool() const { return alive(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    void assign(T* p) {
        if (!p) {
            reset();
            return;
        }
        if constexpr (std::is_same_v<T, SceneObject>) {
            set(p, nullptr);
        } else {
            set(ownerOf(p), p);
        }
    }
    T& deref() const {
        T* p = get();
        if (!p) throw MissingReference("an empty reference was used");
        return *p;
    }
};
