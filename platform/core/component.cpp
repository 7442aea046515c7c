#include "platform/core/component.h"

#include <array>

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

struct FreeBlock {
    FreeBlock* next;
};

// Per thread, so no lock is needed; a block freed on another thread joins that thread's list.
struct FreeBlocks {
    std::array<FreeBlock*, kClasses> heads{};
    ~FreeBlocks();
};
thread_local FreeBlocks t_blocks;
thread_local bool t_blocksGone = false;  // the lists above are destroyed: blocks go to the heap

FreeBlocks::~FreeBlocks() {
    for (FreeBlock*& head : heads) {
        while (head) {
            FreeBlock* b = head;
            head = b->next;
            ::operator delete(b);
        }
    }
    t_blocksGone = true;
}

std::size_t sizeClass(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}
}  // namespace

void* Component::operator new(std::size_t size) {
    const std::size_t k = sizeClass(size);
    if (!kKeepBlocks || k > kClasses || t_blocksGone) return ::operator new(size);
    FreeBlock*& head = t_blocks.heads[k - 1];
    if (!head) return ::operator new(k* kGrain);
    FreeBlock* b = head;
    head = b->next;
    return b;
}

void Component::operator delete(void* p, std::size_t size) noexcept {
    const std::size_t k = sizeClass(size);
    if (!kKeepBlocks || k > kClasses || t_blocksGone) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    FreeBlock*& head = t_blocks.heads[k - 1];
    b->next = head;
    head = b;
}

Component::Component(const Component& o)
    : m_cloner(o.m_cloner), m_routines(o.m_routines), m_hooks(o.m_hooks) {}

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
    for (const auto& r : m_routines) {
        if (r.name == name) {
            world().routines().start(*this, r.make(*this), r.name);
            return true;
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
