#include "platform/core/component.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <vector>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {
constexpr std::size_t kGrain = 16;    // block sizes are multiples of this
constexpr std::size_t kClasses = 64;  // blocks up to kGrain × kClasses bytes are kept
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;  // the sanitizer sees every allocation on its own
#else
constexpr bool kKeepBlocks = true;
#endif

// Blocks of one size are carved from arenas of 64 KB, each aligned to its size so that a block
// finds its arena by masking its address. A new block is always the lowest free one of the oldest
// arena with room: after a tower is torn down, the next one is laid out again in address order, and
// building it streams through memory instead of hopping through the order the last one was freed
// in. That is what keeps building a tower many times the cache's size linear.
constexpr std::size_t kArenaBytes = 64 * 1024;
constexpr std::size_t kMaxBlocks = kArenaBytes / kGrain;

struct Arena {
    uint32_t index = 0;                               // in its size class's list
    uint32_t capacity = 0;                            // blocks it holds
    uint32_t freeCount = 0;                           // of them, free
    uint32_t firstWord = 0;                           // no free block lies below this word of the map
    std::array<uint64_t, kMaxBlocks / 64> freeMap{};  // a set bit is a free block
};
constexpr std::size_t kHeader = (sizeof(Arena) + kGrain - 1) / kGrain * kGrain;

// Arenas are carved from slabs of 2 MB that the kernel is asked to back with large pages: a tower
// of thousands of layers spreads its components over tens of megabytes, and with small pages
// nearly every component a build or a teardown comes to would also miss the address cache.
constexpr std::size_t kSlabBytes = std::size_t(2) << 20;

struct SizeClass {
    std::vector<Arena*> arenas;
    std::size_t firstWithRoom = 0;  // no arena below this one has a free block
};

// Per thread, so no lock is needed. The pool is never destroyed: a component freed late in shutdown
// (after the thread's locals are gone) still finds its arena, and the process's end returns the
// memory.
struct BlockPool {
    std::array<SizeClass, kClasses> classes;
    char* slab = nullptr;      // the free end of the newest slab
    std::size_t slabLeft = 0;  // bytes left in it
    void* carveArena();
    void* take(std::size_t k);
    void give(void* p, std::size_t k);
};
thread_local BlockPool* t_blocks = nullptr;

BlockPool& pool() {
    if (!t_blocks) t_blocks = new BlockPool;
    return *t_blocks;
}

char* blockAt(Arena* a, std::size_t k, std::size_t i) {
    return reinterpret_cast<char*>(a) + kHeader + i * k * kGrain;
}

void* BlockPool::carveArena() {
    if (slabLeft < kArenaBytes) {
        slab = static_cast<char*>(::operator new(kSlabBytes, std::align_val_t(kSlabBytes)));
        slabLeft = kSlabBytes;
#ifdef MADV_HUGEPAGE
        madvise(slab, kSlabBytes, MADV_HUGEPAGE);  // only advice: small pages work the same
#endif
    }
    void* arena = slab;
    slab += kArenaBytes;
    slabLeft -= kArenaBytes;
    return arena;
}

Arena* newArena(SizeClass& sc, std::size_t k) {
    void* mem = pool().carveArena();
    auto* a = new (mem) Arena;
    a->index = uint32_t(sc.arenas.size());
    a->capacity = uint32_t((kArenaBytes - kHeader) / (k * kGrain));
    a->freeCount = a->capacity;
    for (uint32_t i = 0; i < a->capacity; ++i) a->freeMap[i / 64] |= uint64_t(1) << (i % 64);
    sc.arenas.push_back(a);
    return a;
}

void* BlockPool::take(std::size_t k) {
    SizeClass& sc = classes[k - 1];
    while (sc.firstWithRoom < sc.arenas.size() && sc.arenas[sc.firstWithRoom]->freeCount == 0)
        ++sc.firstWithRoom;
    Arena* a = sc.firstWithRoom < sc.arenas.size() ? sc.arenas[sc.firstWithRoom] : newArena(sc, k);
    uint32_t w = a->firstWord;
    while (a->freeMap[w] == 0) ++w;
    a->firstWord = w;
    const uint32_t bit = uint32_t(__builtin_ctzll(a->freeMap[w]));
    a->freeMap[w] &= a->freeMap[w] - 1;
    --a->freeCount;
    return blockAt(a, k, w * 64 + bit);
}

void BlockPool::give(void* p, std::size_t k) {
    auto* a = reinterpret_cast<Arena*>(reinterpret_cast<uintptr_t>(p) & ~uintptr_t(kArenaBytes - 1));
    const std::size_t i = std::size_t(static_cast<char*>(p) - blockAt(a, k, 0)) / (k * kGrain);
    a->freeMap[i / 64] |= uint64_t(1) << (i % 64);
    ++a->freeCount;
    a->firstWord = std::min(a->firstWord, uint32_t(i / 64));
    SizeClass& sc = classes[k - 1];
    sc.firstWithRoom = std::min(sc.firstWithRoom, std::size_t(a->index));
}

std::size_t sizeClass(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}
}  // namespace

void* Component::operator new(std::size_t size) {
    const std::size_t k = sizeClass(size);
    if (!kKeepBlocks || k > kClasses) return ::operator new(size);
    return pool().take(k);
}

void Component::operator delete(void* p, std::size_t size) noexcept {
    const std::size_t k = sizeClass(size);
    if (!kKeepBlocks || k > kClasses) {
        ::operator delete(p);
        return;
    }
    pool().give(p, k);
}

Component::Component(const Component& o)
    : m_cloner(o.m_cloner), m_hooks(o.m_hooks), m_registry(o.m_registry) {
    if (o.m_routines) m_routines = std::make_unique<std::vector<NamedRoutine>>(*o.m_routines);
}

Transform& Component::transform() const {
    return m_object->transform();
}
World& Component::world() const {
    return m_object->world();
}
bool Component::isActive() const {
    return m_object && m_object->activeInHierarchy();
}
Log& Component::log() const {
    return world().log();
}
Random& Component::random() const {
    return world().random();
}
const Time& Component::time() const {
    return world().time();
}
Input& Component::input() const {
    return world().input();
}
Screen& Component::screen() const {
    return world().screen();
}
SettingsStore& Component::store() const {
    return world().store();
}

void Component::startRoutine(Routine routine, std::string name) {
    world().routines().start(*this, std::move(routine), std::move(name));
}

bool Component::startRoutine(std::string_view name) {
    if (m_routines) {
        for (const auto& r : *m_routines) {
            if (r.name == name) {
                world().routines().start(*this, r.make(*this), r.name);
                return true;
            }
        }
    }
    log().info("no routine named '" + std::string(name) + "' on " + m_object->name());
    return false;
}

void Component::stopRoutine(std::string_view name) {
    world().routines().stop(*this, name);
}

void Component::stopAllRoutines() {
    world().routines().stopAll(*this);
}
