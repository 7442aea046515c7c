#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/clone_context.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_settings.h"
#include "platform/store/memory_store.h"

namespace {
// A tower of thousands of layers is far larger than the cache: the objects a teardown comes to next
// are fetched this many ahead, so each one costs a stream rather than a stall.
constexpr size_t kPrefetchAhead = 4;

void prefetchObject(const SceneObject* o) {
    const auto* p = reinterpret_cast<const char*>(o);
    for (size_t line = 0; line < sizeof(SceneObject); line += 64) __builtin_prefetch(p + line, 1);
}

// A teardown reads only an object's first line.
void prefetchHead(const SceneObject* o) {
    __builtin_prefetch(o, 1);
}

// Closes the holes that hidden or destroyed components left in a list, renumbering the slots the
// components remember.
void squeezeOut(std::vector<Component*>& list, size_t& holes, int32_t Component::*slot) {
    size_t kept = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->*slot = int32_t(kept);
        list[kept++] = c;
    }
    list.resize(kept);
    holes = 0;
}
}  // namespace

World::World(Config config)
    : m_random(config.seed),
      m_physics(std::make_unique<PhysicsWorld>(*this)),
      m_renderSettings(std::make_unique<RenderSettings>()),
      m_store(std::make_unique<MemoryStore>()) {}

World::~World() {
    // Destroy everything while the services the components talk to still exist.
    std::vector<SceneObject*> roots;
    forEachObject([&](SceneObject& o) {
        if (!o.parent()) roots.push_back(&o);
    });
    for (auto* r : roots) destroy(*r);
    collectGarbage();
}

SettingsStore& World::store() {
    return *m_store;
}
void World::setStore(std::unique_ptr<SettingsStore> store) {
    m_store = std::move(store);
}

// --- objects ---

// The name and tag are left to the caller: a new object gets its own, a copy its source's.
SceneObject& World::allocate() {
    while (m_firstChunkWithRoom < m_chunks.size() && m_chunks[m_firstChunkWithRoom].freeCount == 0)
        ++m_firstChunkWithRoom;
    if (m_firstChunkWithRoom == m_chunks.size()) growPool();
    Chunk& chunk = m_chunks[m_firstChunkWithRoom];
    size_t w = 0;
    while (chunk.freeMap[w] == 0) ++w;
    const size_t slot = w * 64 + size_t(__builtin_ctzll(chunk.freeMap[w]));
    chunk.freeMap[w] &= chunk.freeMap[w] - 1;
    --chunk.freeCount;
    SceneObject* o = &chunk.objects[slot];
    if (slot + kPrefetchAhead < kChunk) prefetchObject(o + kPrefetchAhead);
    o->m_world = this;
    o->m_parent = nullptr;
    o->m_childHoles = 0;
    o->m_cloneTwin = nullptr;
    o->m_cloneStamp = 0;
    o->m_scene = m_buildingScene;
    o->m_alive = true;
    o->m_activeSelf = true;
    o->m_activeInHierarchy = false;
    o->m_serial = ++m_objectSerial;
    o->m_transform.reset();
    ++m_liveObjects;
    if (m_suspended > 0) m_built.emplace_back(o);
    return *o;
}

void World::growPool() {
    Chunk& chunk = m_chunks.emplace_back();
    chunk.objects.reset(new SceneObject[kChunk]);
    chunk.freeMap.fill(~uint64_t(0));
    chunk.freeCount = uint32_t(kChunk);
    const auto base = uint32_t((m_chunks.size() - 1) * kChunk);
    for (size_t i = 0; i < kChunk; ++i) chunk.objects[i].m_poolSlot = base + uint32_t(i);
}

// Only the object's first cache line is touched here (its components aside): the rest is reset
// when the slot is taken again.
void World::release(SceneObject& o) {
    o.m_components.clear();
    o.m_componentHooks = 0;
    o.m_children.clear();
    const size_t c = o.m_poolSlot / kChunk, slot = o.m_poolSlot % kChunk;
    m_chunks[c].freeMap[slot / 64] |= uint64_t(1) << (slot % 64);
    ++m_chunks[c].freeCount;
    m_firstChunkWithRoom = std::min(m_firstChunkWithRoom, c);
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    SceneObject& o = allocate();
    o.m_name = SharedText(std::move(name));
    o.m_tag = SharedText();
    if (parent) {
        o.m_parent = parent;
        o.m_scene = parent->m_scene;
        parent->addChild(o);
    }
    o.m_activeInHierarchy = parent ? parent->m_activeInHierarchy : true;
    return o;
}

// A clone is four steps: copy the objects, copy their components (remapping the references into
// the copied tree), forget the marks left on the source, then place the copy and bring it to life.
SceneObject& World::clone(const SceneObject& source, SceneObject* parent, bool keepWorld) {
    const uint32_t stamp = ++m_cloneStamp;
    // Pre-order: source, copy. The list's storage is kept from one clone to the next (a tower
    // build makes thousands); a clone made from inside another's hooks starts a list of its own.
    CloneOrder order = std::move(m_cloneOrder);
    order.clear();
    SceneObject& root = copyObjects(source, nullptr, stamp, order);
    copyComponents(order, stamp);
    for (auto& [src, dst] : order) {
        auto* s = const_cast<SceneObject*>(src);
        s->m_cloneStamp = 0;
        s->m_cloneTwin = nullptr;
    }
    m_cloneOrder = std::move(order);
    placeCopy(root, source, parent, keepWorld);
    root.refreshActive(parent ? parent->m_activeInHierarchy : true);
    return root;
}

// The objects, with names, tags, flags and local transforms; each source notes its copy.
SceneObject& World::copyObjects(const SceneObject& src, SceneObject* dstParent, uint32_t stamp,
                                CloneOrder& order) {
    SceneObject& dst = allocate();
    dst.m_name = src.m_name;
    dst.m_tag = src.m_tag;
    dst.m_activeSelf = src.m_activeSelf;
    dst.m_scene = dstParent ? dstParent->m_scene : (m_buildingScene ? m_buildingScene : src.m_scene);
    dst.m_transform.m_localPosition = src.m_transform.m_localPosition;
    dst.m_transform.m_localRotation = src.m_transform.m_localRotation;
    dst.m_transform.m_localScale = src.m_transform.m_localScale;
    if (dstParent) {
        dst.m_parent = dstParent;
        dstParent->addChild(dst);
    }
    auto& s = const_cast<SceneObject&>(src);
    s.m_cloneStamp = stamp;
    s.m_cloneTwin = &dst;
    order.push_back({&src, &dst});
    dst.m_children.reserve(src.m_children.size() - src.m_childHoles);
    for (const SceneObject* c : src.m_children)
        if (c) copyObjects(*c, &dst, stamp, order);
    return dst;
}

// The components, copied field by field; the Refs they hold into the source then point at the copies.
void World::copyComponents(const CloneOrder& order, uint32_t stamp) {
    CloneContext ctx(stamp);
    for (auto& [src, dst] : order) {
        dst->m_components.reserve(src->m_components.size());
        dst->m_componentHooks = src->m_componentHooks;
        for (const auto& c : src->m_components) {
            std::unique_ptr<Component> copy = c->m_cloner(*c);
            copy->m_object = dst;
            registerNewComponent(*copy);
            dst->m_components.push_back(std::move(copy));
        }
    }
    ctx.remap();
}

// Under its parent (keeping the source's world placement when asked), or at the top where the source
// is in the world.
void World::placeCopy(SceneObject& root, const SceneObject& source, SceneObject* parent, bool keepWorld) {
    const Transform& st = source.transform();
    if (parent) {
        root.m_parent = parent;
        parent->addChild(root);
        if (keepWorld) {
            root.m_transform.m_dirty = true;
            const Vec3 ps = parent->transform().lossyScale();
            root.m_transform.setRotation(st.rotation());
            root.m_transform.setPosition(st.position());
            const Vec3 ws = st.lossyScale();
            root.m_transform.setLocalScale(
                Vec3(ps.x ? ws.x / ps.x : ws.x, ps.y ? ws.y / ps.y : ws.y, ps.z ? ws.z / ps.z : ws.z));
        }
    } else {
        root.m_transform.m_localPosition = st.position();
        root.m_transform.m_localRotation = st.rotation();
        root.m_transform.m_localScale = st.lossyScale();
    }
    root.m_transform.m_dirty = false;
    root.m_transform.markDirty();
}

Component* World::twinOf(const Component& source, SceneObject& copyRoot) {
    // The component sits on the clone source, so its copy sits on the copy's root at the same index.
    const auto& from = source.object().components();
    for (size_t i = 0; i < from.size(); ++i)
        if (from[i].get() == &source) return copyRoot.components()[i].get();
    return nullptr;
}

void World::destroyTree(SceneObject& o) {
    if (!o.m_alive) return;
    for (size_t i = 0; i < o.m_children.size(); ++i)  // by index: a hook may close up the list
        if (SceneObject* c = o.m_children[i]) destroyTree(*c);
    if (o.m_activeInHierarchy) {
        o.m_activeInHierarchy = false;
        o.deactivateComponents();
    }
    // Only objects with a destroy hook look at their components: a torn-down tower is mostly
    // plates that have none, and reading each component would cost a cache miss apiece.
    if (o.m_componentHooks & Component::kDestroy)
        for (auto& c : o.m_components)
            if (c->m_hooks & Component::kDestroy) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
    o.m_alive = false;
    ++o.m_generation;
    --m_liveObjects;
    m_graveyard.push_back(&o);
}

void World::destroy(SceneObject& object) {
    if (!object.m_alive) return;
    if (SceneObject* p = object.m_parent; p && p->m_alive) p->removeChild(object);
    object.m_parent = nullptr;
    destroyTree(object);
}

void World::destroy(SceneObject& object, float seconds) {
    m_delayed.push_back({Ref<SceneObject>(&object), m_time.timeExact() + double(seconds)});
}

SceneObject* World::find(std::string_view name) {
    std::string key(name);
    if (auto it = m_findCache.find(key); it != m_findCache.end()) {
        SceneObject* o = it->second.get();
        if (o && o->m_activeInHierarchy && o->m_name.str() == name) return o;
    }
    SceneObject* best = nullptr;
    forEachObject([&](SceneObject& o) {
        if (o.m_activeInHierarchy && o.m_name.str() == name && (!best || o.m_serial < best->m_serial))
            best = &o;
    });
    if (best) m_findCache[key] = Ref<SceneObject>(best);
    return best;
}

void World::forEachObject(const std::function<void(SceneObject&)>& fn) {
    for (auto& chunk : m_chunks)
        for (size_t i = 0; i < kChunk; ++i)
            if (chunk.objects[i].m_alive) fn(chunk.objects[i]);
}

void World::suspendActivation() {
    ++m_suspended;
}

void World::resumeActivation() {
    if (m_suspended == 0 || --m_suspended > 0) return;
    auto built = std::move(m_built);
    m_built.clear();
    for (auto& r : built)
        if (SceneObject* o = r.get(); o && o->m_activeInHierarchy) o->activateComponents();
}

// --- per-frame lists ---

void World::enlist(Component& c) {
    if (c.m_registry != Registry::None) listVisible(c);
    if ((c.m_hooks & Component::kUpdate) && c.m_updateIndex < 0) {
        c.m_updateIndex = int32_t(m_updateList.size());
        m_updateList.push_back(&c);
    }
    if ((c.m_hooks & Component::kGui) && c.m_guiIndex < 0) {
        c.m_guiIndex = int32_t(m_guiList.size());
        m_guiList.push_back(&c);
    }
    if (!c.m_started) {
        if (c.m_hooks & Component::kStart) {
            queueStart(c);
        } else {
            c.m_started = true;
        }
    }
}

void World::delist(Component& c) {
    if (c.m_registryIndex >= 0) unlistVisible(c);
    if (c.m_updateIndex >= 0) {
        m_updateList[size_t(c.m_updateIndex)] = nullptr;
        c.m_updateIndex = -1;
        ++m_updateHoles;
    }
    if (c.m_guiIndex >= 0) {
        m_guiList[size_t(c.m_guiIndex)] = nullptr;
        c.m_guiIndex = -1;
        ++m_guiHoles;
    }
}

void World::listVisible(Component& c) {
    if (c.m_registryIndex >= 0) return;
    if (c.m_registry == Registry::UiRoot && c.object().parent()) return;  // inside a tree, not its top
    auto& list = m_visible[size_t(c.m_registry)];
    c.m_registryIndex = int32_t(list.size());
    list.push_back(&c);
}

void World::unlistVisible(Component& c) {
    m_visible[size_t(c.m_registry)][size_t(c.m_registryIndex)] = nullptr;
    c.m_registryIndex = -1;
    ++m_visibleHoles[size_t(c.m_registry)];
}

void World::reparented(SceneObject& o) {
    if (!o.m_activeInHierarchy || activationSuspended()) return;
    for (auto& c : o.m_components) {
        if (c->m_registry != Registry::UiRoot || !c->m_enabled) continue;
        if (c->m_registryIndex >= 0) unlistVisible(*c);
        listVisible(*c);
    }
}

std::vector<Component*>& World::visibleList(Registry r) {
    auto& list = m_visible[size_t(r)];
    size_t& holes = m_visibleHoles[size_t(r)];
    if (holes == 0) return list;
    size_t kept = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->m_registryIndex = int32_t(kept);
        list[kept++] = c;
    }
    list.resize(kept);
    holes = 0;
    return list;
}

void World::queueStart(Component& c) {
    if (c.m_startQueued) return;
    c.m_startQueued = true;
    m_startQueue.emplace_back(&c);
}

// --- frames ---

void World::step(float dt) {
    m_time.advance(dt);
    m_input.beginFrame();
    runPendingLoads();
    runStarts();
    m_physics->update(m_time.deltaTime());  // game time: a frozen run takes no steps
    runUpdates();
    m_scheduler.runDue(m_time.frameCount(), m_time.timeExact());
    runDelayedDestroys();
    collectGarbage();
    squeezeIdleLists();
}

// Headless, nothing draws or runs the GUI hooks, which is where those lists are squeezed: without
// this every tower a headless launch builds and destroys would leave its holes in them for good.
// Done between frames, when nothing walks the lists.
void World::squeezeIdleLists() {
    for (size_t r = 0; r < kRegistryCount; ++r)
        if (m_visibleHoles[r] * 2 > m_visible[r].size()) (void)visibleList(Registry(r));
    if (m_guiHoles * 2 > m_guiList.size()) squeezeOut(m_guiList, m_guiHoles, &Component::m_guiIndex);
}

void World::runStarts() {
    // Creation order: the queue is filled in activation order, which for a clone is pre-order.
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* c = m_startQueue[i].get();
        if (!c) continue;
        c->m_startQueued = false;
        if (c->m_started || !c->isActive()) continue;
        c->m_started = true;
        guarded(*c, "onStart", [&] { c->onStart(); });
    }
    m_startQueue.clear();
}

namespace {
// Calls one hook of every listed component that has started, then closes the holes that hidden or
// destroyed components left, renumbering the slots the components remember.
template <class Call>
void runList(World& w, std::vector<Component*>& list, size_t& holes, int32_t Component::*slot,
             const char* hook, Call call) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !World::hasStarted(*c)) continue;
        w.guarded(*c, hook, [&] { call(*c); });
    }
    if (holes != 0) squeezeOut(list, holes, slot);
}
}  // namespace

void World::runUpdates() {
    runList(*this, m_updateList, m_updateHoles, &Component::m_updateIndex, "onUpdate",
            [](Component& c) { c.onUpdate(); });
}

void World::runGui() {
    runList(*this, m_guiList, m_guiHoles, &Component::m_guiIndex, "onGui", [](Component& c) { c.onGui(); });
}

void World::runDelayedDestroys() {
    if (m_delayed.empty()) return;
    const double now = m_time.timeExact();
    std::vector<SceneObject*> due;
    std::erase_if(m_delayed, [&](const DelayedDestroy& d) {
        SceneObject* o = d.object.get();
        if (!o) return true;
        if (d.at <= now) {
            due.push_back(o);
            return true;
        }
        return false;
    });
    for (SceneObject* o : due)
        if (!o->isDestroyed()) destroy(*o);
}

void World::collectGarbage() {
    if (m_graveyard.empty()) return;
    auto dead = std::move(m_graveyard);
    m_graveyard.clear();
    // Three reads stand between an object and its components (the object, its list, each
    // component), so each is fetched a few objects before the next one needs it.
    const size_t n = dead.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 3 * kPrefetchAhead < n) prefetchHead(dead[i + 3 * kPrefetchAhead]);
        if (i + 2 * kPrefetchAhead < n) __builtin_prefetch(dead[i + 2 * kPrefetchAhead]->m_components.data());
        if (i + kPrefetchAhead < n)
            for (const auto& c : dead[i + kPrefetchAhead]->m_components) prefetchComponent(c.get());
        release(*dead[i]);
    }
}

// --- scenes ---

void World::registerScene(std::string name, SceneBuilder builder) {
    m_builders[std::move(name)] = std::move(builder);
}

Scene* World::scene(std::string_view name) {
    for (auto& s : m_scenes)
        if (s->m_name == name && s->m_loaded) return s.get();
    return nullptr;
}

Scene* World::loadScene(std::string_view name) {
    auto it = m_builders.find(std::string(name));
    if (it == m_builders.end()) {
        m_log.error("no scene named '" + std::string(name) + "'");
        return nullptr;
    }
    m_scenes.push_back(std::make_unique<Scene>(std::string(name), int(m_scenes.size()) + 1));
    Scene* s = m_scenes.back().get();
    Scene* previous = m_buildingScene;
    m_buildingScene = s;
    suspendActivation();
    it->second(*this);
    resumeActivation();
    m_buildingScene = previous;
    s->m_loaded = true;
    sceneLoaded.invokeGuarded(m_log, s->m_name, "sceneLoaded listener", *s);
    return s;
}

std::shared_ptr<AsyncOperation> World::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    m_pendingLoads.push_back({std::string(name), op, false});
    return op;
}

std::shared_ptr<AsyncOperation> World::unloadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    m_pendingLoads.push_back({std::string(name), op, true});
    return op;
}

std::shared_ptr<AsyncOperation> World::unloadSceneAsync(Scene& scene) {
    auto op = std::make_shared<AsyncOperation>();
    m_pendingLoads.push_back({scene.m_name, op, true, &scene});
    return op;
}

void World::unloadNow(Scene& s) {
    std::vector<SceneObject*> roots;
    forEachObject([&](SceneObject& o) {
        if (o.m_scene == &s && !o.m_parent) roots.push_back(&o);
    });
    for (auto* r : roots) destroy(*r);
    s.m_loaded = false;
    sceneUnloaded.invokeGuarded(m_log, s.m_name, "sceneUnloaded listener", s);
}

void World::runPendingLoads() {
    if (m_pendingLoads.empty()) return;
    auto pending = std::move(m_pendingLoads);
    m_pendingLoads.clear();
    for (auto& p : pending) {
        if (p.unload) {
            Scene* s = p.target ? p.target : scene(p.name);
            if (s && s->m_loaded) unloadNow(*s);
        } else {
            loadScene(p.name);
        }
        p.op->complete();
    }
}
