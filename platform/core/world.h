// platform/core/world.h
// The World owns everything that runs: the loaded scenes and their objects (in pooled storage), time,
// input, the screen, random numbers, the log, the physics world, the routine scheduler, the settings
// store and the services. step() runs one frame in fixed phases: time; input; first-frame hooks due
// (in creation order); physics steps and contact hooks; per-frame hooks; routines that are due;
// delayed destroys. The windowed app then renders and draws the UI.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/routines/async_operation.h"
#include "platform/routines/scheduler.h"

class PhysicsWorld;
class SettingsStore;
class RenderSettings;

// A loaded scene: a name and the objects created while it was being built. Each load makes a new
// Scene with its own handle number, so a scene loaded again is told apart from the one unloaded.
class Scene {
public:
    Scene(std::string name, int handle) : m_name(std::move(name)), m_handle(handle) {}
    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] int handle() const { return m_handle; }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

private:
    friend class World;
    std::string m_name;
    int m_handle = 0;  // 1, 2, ... in load order, never reused within a World
    bool m_loaded = false;
};

class World {
public:
    struct Config {
        uint32_t seed = 1;
    };
    World() : World(Config{}) {}
    explicit World(Config config);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects ---
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Copies a whole hierarchy. Under a parent the copy keeps the template's local values (or its
    // world values with keepWorld); without one it sits at the template's world pose.
    SceneObject& clone(const SceneObject& source, SceneObject* parent = nullptr, bool keepWorld = false);
    template <class T>
    T& clone(const T& component, SceneObject* parent = nullptr, bool keepWorld = false) {
        SceneObject& copy = clone(component.object(), parent, keepWorld);
        return *static_cast<T*>(twinOf(component, copy));
    }
    void destroy(SceneObject& object);                 // at once, with its children
    void destroy(SceneObject& object, float seconds);  // after this much game time
    // The first active object with this name, or null.
    [[nodiscard]] SceneObject* find(std::string_view name);
    [[nodiscard]] size_t objectCount() const { return m_liveObjects; }
    // While suspended (as during a scene build), adding components and showing objects run no
    // hooks; resuming then brings every new active object to life in creation order, the way a
    // loaded scene wakes up only once all of it exists.
    void suspendActivation();
    void resumeActivation();
    [[nodiscard]] bool activationSuspended() const { return m_suspended > 0; }
    void noteBuilt(SceneObject& o) { m_built.emplace_back(&o); }
    void forEachObject(const std::function<void(SceneObject&)>& fn);

    // --- what is visible ---
    // Calls fn(T&) for every visible component of a listed kind (T::kRegistry), in the order they
    // became visible. Components shown during the walk wait for the next one. Each component and
    // its object's placement are fetched a few entries ahead, so that the misses of thousands of
    // them spread over a tall tower overlap.
    template <class T, class F>
    void forEachVisible(F&& fn) {
        std::vector<Component*>& list = visibleList(T::kRegistry);
        const size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + 2 * kVisitAhead < n) prefetchComponent(list[i + 2 * kVisitAhead]);
            if (i + kVisitAhead < n) prefetchPlacement(list[i + kVisitAhead]);
            if (Component* c = list[i]) fn(static_cast<T&>(*c));
        }
    }
    // The visible component of a listed kind made first, or null.
    template <class T>
    [[nodiscard]] T* firstVisible() {
        Component* best = nullptr;
        for (Component* c : visibleList(T::kRegistry))
            if (c && (!best || c->creationOrder() < best->creationOrder())) best = c;
        return static_cast<T*>(best);
    }
    [[nodiscard]] size_t visibleCount(Registry r) { return visibleList(r).size(); }

    // --- frames ---
    void step(float dt);
    // Calls onGui of every active component that draws (the windowed app's UI phase).
    void runGui();

    // --- scenes ---
    using SceneBuilder = std::function<void(World&)>;
    void registerScene(std::string name, SceneBuilder builder);
    // Loads a registered scene additively, at once. Returns null when no scene has that name.
    Scene* loadScene(std::string_view name);
    // Loads it over the next frame; the operation completes once it is built.
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    // Unloads over the next frame: destroys the scene's objects, then fires sceneUnloaded. By name
    // it takes the first loaded scene of that name; by scene, exactly that one (a scene no longer
    // loaded by then is left alone, and the operation still completes).
    std::shared_ptr<AsyncOperation> unloadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> unloadSceneAsync(Scene& scene);
    [[nodiscard]] Scene* scene(std::string_view name);
    [[nodiscard]] bool hasScene(std::string_view name) const {
        return m_builders.count(std::string(name)) > 0;
    }
    Event<Scene&> sceneLoaded;
    Event<Scene&> sceneUnloaded;

    // --- services ---
    [[nodiscard]] Time& time() { return m_time; }
    [[nodiscard]] Input& input() { return m_input; }
    [[nodiscard]] Screen& screen() { return m_screen; }
    [[nodiscard]] Random& random() { return m_random; }
    [[nodiscard]] Log& log() { return m_log; }
    [[nodiscard]] Scheduler& routines() { return m_scheduler; }
    [[nodiscard]] PhysicsWorld& physics() { return *m_physics; }
    [[nodiscard]] RenderSettings& renderSettings() { return *m_renderSettings; }
    [[nodiscard]] SettingsStore& store();
    void setStore(std::unique_ptr<SettingsStore> store);

    // Any other service by type: set once by the app or a test, read by components.
    template <class T>
    T& setService(std::unique_ptr<T> service) {
        T& ref = *service;
        m_services[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(service));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* service() const {
        auto it = m_services.find(std::type_index(typeid(T)));
        return it == m_services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    [[nodiscard]] static bool hasStarted(const Component& c) { return c.m_started; }

    // Calls a hook, turning an escaping exception into one error line naming the object.
    template <class F>
    void guarded(const Component& c, const char* hook, F&& f) {
        guardedCall(m_log, c.object().name(), hook, std::forward<F>(f));
    }

private:
    friend class SceneObject;
    friend class Component;

    static constexpr size_t kVisitAhead = 8;  // entries a walk of a visible list fetches ahead
    // A component's first two lines: what its destructor and a renderer's walk read.
    static void prefetchComponent(const Component* c) {
        if (!c) return;
        __builtin_prefetch(c);
        __builtin_prefetch(reinterpret_cast<const char*>(c) + 64);
    }
    static void prefetchPlacement(const Component* c) {
        if (c && c->m_object) __builtin_prefetch(&c->m_object->m_transform);
    }

    SceneObject& allocate();
    void growPool();  // one more chunk of free objects
    void release(SceneObject& o);
    void destroyTree(SceneObject& o);
    void collectGarbage();
    void squeezeIdleLists();  // closes the holes of lists only a window walks, once they are half
    void runStarts();
    void runUpdates();
    void runDelayedDestroys();
    void runPendingLoads();
    void unloadNow(Scene& s);
    static Component* twinOf(const Component& source, SceneObject& copyRoot);
    // The steps of a clone.
    using CloneOrder = std::vector<std::pair<const SceneObject*, SceneObject*>>;
    SceneObject& copyObjects(const SceneObject& src, SceneObject* dstParent, uint32_t stamp,
                             CloneOrder& order);
    void copyComponents(const CloneOrder& order, uint32_t stamp);
    void placeCopy(SceneObject& root, const SceneObject& source, SceneObject* parent, bool keepWorld);

    // Bookkeeping the objects call back into.
    void enlist(Component& c);
    void delist(Component& c);
    void queueStart(Component& c);
    void listVisible(Component& c);
    void unlistVisible(Component& c);
    void reparented(SceneObject& o);  // an object moved under another parent or to the top
    std::vector<Component*>& visibleList(Registry r);
    void registerNewComponent(Component& c) { c.m_serial = ++m_componentSerial; }

    Log m_log;
    Time m_time;
    Input m_input;
    Screen m_screen;
    Random m_random;
    Scheduler m_scheduler{m_log};
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<RenderSettings> m_renderSettings;
    std::unique_ptr<SettingsStore> m_store;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_services;

    // Objects live in chunks; a new object takes the lowest free slot of the lowest chunk with one,
    // so a tower built after another is laid out in address order again.
    static constexpr size_t kChunk = 512;
    struct Chunk {
        std::unique_ptr<SceneObject[]> objects;
        std::array<uint64_t, kChunk / 64> freeMap{};  // a set bit is a free slot
        uint32_t freeCount = 0;
    };
    std::vector<Chunk> m_chunks;
    size_t m_firstChunkWithRoom = 0;        // no chunk below this one has a free slot
    std::vector<SceneObject*> m_graveyard;  // destroyed this frame, freed at its end
    size_t m_liveObjects = 0;
    uint64_t m_objectSerial = 0;
    uint64_t m_componentSerial = 0;
    uint32_t m_cloneStamp = 0;
    CloneOrder m_cloneOrder;  // the last clone's list, kept for its storage

    std::vector<Component*> m_updateList;
    size_t m_updateHoles = 0;
    std::vector<Component*> m_guiList;
    size_t m_guiHoles = 0;
    std::vector<Ref<Component>> m_startQueue;
    // Visible components by kind; a hidden one leaves an empty slot, closed up at the next read.
    std::array<std::vector<Component*>, kRegistryCount> m_visible;
    std::array<size_t, kRegistryCount> m_visibleHoles{};
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double at;
    };
    std::vector<DelayedDestroy> m_delayed;
    std::unordered_map<std::string, Ref<SceneObject>> m_findCache;

    std::unordered_map<std::string, SceneBuilder> m_builders;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_buildingScene = nullptr;       // objects created now belong to it
    int m_suspended = 0;                    // while a scene is built, hooks wait until it is whole
    std::vector<Ref<SceneObject>> m_built;  // objects created while suspended, in creation order
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        bool unload;
        Scene* target = nullptr;  // the scene to unload, when given by scene rather than by name
    };
    std::vector<PendingLoad> m_pendingLoads;
};
