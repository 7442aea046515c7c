// platform/core/component.h
// The base of every component. A component has plain public fields and the hooks the World calls:
// onCreate (when added or cloned active), onStart (before its first per-frame hook, on the first
// frame it is active), onUpdate, onContact and onOverlap (physics), onGui, and onEnable/onDisable
// when it enters or leaves the active hierarchy. Only hooks a class overrides are scheduled, so a
// data component costs nothing per frame. Cloning copies the fields with the copy constructor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/routines/routine.h"

class SceneObject;
class Transform;
class World;
class Log;
class Random;
class Time;
class Input;
class Screen;
class SettingsStore;
struct Contact;

class Component {
public:
    enum Hook : uint32_t {
        kCreate = 1,
        kStart = 2,
        kUpdate = 4,
        kContact = 8,
        kOverlap = 16,
        kGui = 32,
        kEnable = 64,
        kDisable = 128,
        kDestroy = 256,
    };

    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Components come from free lists kept per block size, so that building and tearing down a
    // tower reuses the blocks of the last one instead of asking the heap for each.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    // The aligned form without the size: the sized one is declared only where the compiler enables
    // sized deallocation, which clang does not by default.
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(p, align);
    }

    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onContact(const Contact&) {}
    virtual void onOverlap(const Contact&) {}
    virtual void onGui() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    [[nodiscard]] SceneObject& object() const { return *m_object; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] World& world() const;
    [[nodiscard]] bool isActive() const;  // its object is active in the hierarchy
    [[nodiscard]] uint64_t creationOrder() const { return m_serial; }  // 1, 2, ... within the World

    // Shorthands for the World's services.
    [[nodiscard]] Log& log() const;
    [[nodiscard]] Random& random() const;
    [[nodiscard]] const Time& time() const;
    [[nodiscard]] Input& input() const;
    [[nodiscard]] Screen& screen() const;
    [[nodiscard]] SettingsStore& store() const;

    // Starts a routine owned by this component; it runs to its first wait before this returns.
    void startRoutine(Routine routine, std::string name = {});
    // Starts the routine registered under this name; logs and returns false when there is none.
    bool startRoutine(std::string_view name);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

protected:
    // Registers a member routine under a name, for startRoutine / stopRoutine by name.
    template <class T>
    void registerRoutine(std::string name, Routine (T::*fn)()) {
        if (!m_routines) m_routines = std::make_unique<std::vector<NamedRoutine>>();
        m_routines->push_back({std::move(name), [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }});
    }

private:
    friend class SceneObject;
    friend class World;
    using Factory = Routine (*)(Component&);
    struct NamedRoutine {
        std::string name;
        std::function<Routine(Component&)> make;
    };

    template <class T>
    static constexpr uint32_t hookMaskOf() {
        uint32_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::onCreate), void (Component::*)()>) m |= kCreate;
        if constexpr (!std::is_same_v<decltype(&T::onStart), void (Component::*)()>) m |= kStart;
        if constexpr (!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>) m |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::onContact), void (Component::*)(const Contact&)>)
            m |= kContact;
        if constexpr (!std::is_same_v<decltype(&T::onOverlap), void (Component::*)(const Contact&)>)
            m |= kOverlap;
        if constexpr (!std::is_same_v<decltype(&T::onGui), void (Component::*)()>) m |= kGui;
        if constexpr (!std::is_same_v<decltype(&T::onEnable), void (Component::*)()>) m |= kEnable;
        if constexpr (!std::is_same_v<decltype(&T::onDisable), void (Component::*)()>) m |= kDisable;
        if constexpr (!std::is_same_v<decltype(&T::onDestroy), void (Component::*)()>) m |= kDestroy;
        return m;
    }
    template <class T>
    static constexpr Registry visibleListOf() {
        if constexpr (requires { T::kRegistry; }) {
            return T::kRegistry;
        } else {
            return Registry::None;
        }
    }
    template <class T>
    static std::unique_ptr<Component> cloneAs(const Component& c) {
        auto p = std::make_unique<T>(static_cast<const T&>(c));
        return p;
    }

    SceneObject* m_object = nullptr;
    std::unique_ptr<Component> (*m_cloner)(const Component&) = nullptr;
    // Registered by name; most components have none, and then hold no list (a component of a
    // tower's plate is copied thousands of times a build).
    std::unique_ptr<std::vector<NamedRoutine>> m_routines;
    uint64_t m_serial = 0;       // creation order, for first-frame hooks
    int32_t m_updateIndex = -1;  // slot in the World's per-frame list, -1 when not on it
    int32_t m_guiIndex = -1;
    int32_t m_registryIndex = -1;  // slot in the World's list of visible components of its kind
    uint32_t m_hooks = 0;
    Registry m_registry = Registry::None;  // the list it joins while visible
    bool m_created = false;                // onCreate has run
    bool m_started = false;                // onStart has run
    bool m_startQueued = false;            // waiting in the World's first-frame queue
    bool m_enabled = false;                // onEnable has run without a matching onDisable
};
