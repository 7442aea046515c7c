// platform/routines/scheduler.h
// Runs the routines of one World. A routine belongs to a component and may carry a name; it ends
// when it returns, when it is stopped by name, or when its component's object is destroyed. Waiting
// routines cost nothing until they are due: time waits sit in a heap ordered by wake time.
#pragma once

#include <cstdint>
#include <exception>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/routines/routine.h"

class Component;
class SceneObject;
class Log;

class Scheduler {
public:
    explicit Scheduler(Log& log) : m_log(log) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts a routine owned by a component: it runs to its first wait before this returns.
    void start(Component& owner, Routine routine, std::string name);
    // Ends every routine of the owner with that name (a running one ends at its next wait).
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    // Resumes every routine that is due at this frame and game time.
    void runDue(uint64_t frame, double now);
    [[nodiscard]] size_t count() const { return m_live; }
    [[nodiscard]] size_t count(const Component& owner, std::string_view name) const;

private:
    struct Entry {
        Routine::Handle handle;
        Ref<Component> owner;
        std::string name;
        uint64_t serial = 0;      // changes whenever the slot is reused
        uint64_t startFrame = 0;  // frame of the last suspension
        double wakeAt = 0;        // game time at which a seconds wait ends
        bool stopped = false;     // to be destroyed at its next suspension
        bool running = false;     // inside resume() right now
        bool alive = false;
    };
    struct Timed {
        double wakeAt;
        uint32_t slot;
        uint64_t serial;
        bool operator>(const Timed& o) const {
            return wakeAt > o.wakeAt || (wakeAt == o.wakeAt && slot > o.slot);
        }
    };

    void resume(uint32_t slot);
    void park(uint32_t slot);  // files a suspended routine under its wait
    void finish(uint32_t slot);
    // Logs the fault that ended a routine against its object and name.
    void report(const Entry& e, const SceneObject& object, const std::exception_ptr& error);
    uint32_t allocate();

    Log& m_log;
    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_free;
    std::vector<std::pair<uint32_t, uint64_t>> m_frameWaiters;  // slots waiting for a later frame
    std::vector<std::pair<uint32_t, uint64_t>> m_opWaiters;     // slots waiting for an operation
    std::priority_queue<Timed, std::vector<Timed>, std::greater<>> m_timed;
    uint64_t m_frame = 0;
    double m_now = 0;
    uint64_t m_nextSerial = 1;
    size_t m_live = 0;
};
