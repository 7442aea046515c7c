/*
 * Drives coroutines through a table of slots that are reused but never removed. start() fills a
 * slot and runs the routine at once through resume(), which then files it with park() or ends it
 * with finish(). A runDue() call sets the frame and time, then resumes due waits in the order
 * frame, time, operation. The wait lists hold slot and serial pairs, so ending a routine needs no
 * search through them: its pair stops matching and is dropped when next met.
 */
#include "platform/routines/scheduler.h"

#include <string>

#include "platform/core/component.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

Scheduler::~Scheduler() {
    for (auto& e : m_entries)
        if (e.alive && e.handle) e.handle.destroy();
}

// Growing m_entries may move the entries, so an Entry reference must not be used across a call
// that can start a routine.
uint32_t Scheduler::allocate() {
    if (!m_free.empty()) {
        const uint32_t s = m_free.back();
        m_free.pop_back();
        return s;
    }
    m_entries.emplace_back();
    return uint32_t(m_entries.size() - 1);
}

void Scheduler::start(Component& owner, Routine routine, std::string name) {
    Routine::Handle h = routine.release();
    if (!h) return;
    const uint32_t slot = allocate();
    Entry& e = m_entries[slot];
    e.handle = h;
    e.owner = Ref<Component>(&owner);
    e.name = std::move(name);
    // Serials start at 1 and finish() writes 0, so a leftover pair cannot match: once slot 3
    // passes from serial 7 to 8, a heap item for (3, 7) is skipped.
    e.serial = m_nextSerial++;
    e.stopped = false;
    e.running = false;
    e.alive = true;
    ++m_live;
    resume(slot);
}

void Scheduler::resume(uint32_t slot) {
    {
        Entry& e = m_entries[slot];
        // The owner may have gone while the routine waited; the routine is then freed without
        // running again.
        if (!e.owner) {
            finish(slot);
            return;
        }
        e.running = true;
    }
    Routine::Handle h = m_entries[slot].handle;
    // Pooled storage: the object's name stays readable through this frame even if the routine
    // destroys it.
    const SceneObject* object = m_entries[slot].owner.ownerObject();
    // Cleared so that park() does not read the wait that has just ended.
    h.promise().wait = {};
    h.resume();  // may start other routines and so grow m_entries: re-read the entry afterwards
    Entry& e = m_entries[slot];
    e.running = false;
    if (h.done() || e.stopped) {
        // The error lives in the promise, so it is reported before finish() destroys the frame.
        if (h.promise().error) report(e, *object, h.promise().error);
        finish(slot);
        return;
    }
    park(slot);
}

void Scheduler::report(const Entry& e, const SceneObject& object, const std::exception_ptr& error) {
    const std::string entry = e.name.empty() ? std::string("a routine") : "routine '" + e.name + "'";
    guardedCall(m_log, object.name(), entry, [&] { std::rethrow_exception(error); });
}

void Scheduler::park(uint32_t slot) {
    Entry& e = m_entries[slot];
    e.startFrame = m_frame;
    const Routine::Wait& w = e.handle.promise().wait;
    switch (w.kind) {
        case Routine::WaitKind::Seconds:
            // m_now is the time of the latest runDue(). At 12.0 a wait of 0.5 gives 12.5, so of
            // two frames at 12.4 and 12.6 the second resumes it.
            e.wakeAt = m_now + double(w.seconds);
            m_timed.push({e.wakeAt, slot, e.serial});
            break;
        case Routine::WaitKind::Operation:
            m_opWaiters.push_back({slot, e.serial});
            break;
        default:
            m_frameWaiters.push_back({slot, e.serial});
            break;
    }
}

void Scheduler::finish(uint32_t slot) {
    Entry& e = m_entries[slot];
    if (!e.alive) return;
    if (e.handle) e.handle.destroy();
    e.handle = {};
    e.alive = false;
    e.owner = {};
    e.name.clear();
    e.serial = 0;
    m_free.push_back(slot);
    --m_live;
}

void Scheduler::stop(const Component& owner, std::string_view name) {
    for (uint32_t s = 0; s < m_entries.size(); ++s) {
        Entry& e = m_entries[s];
        if (!e.alive || e.owner.get() != &owner || e.name != name) continue;
        // A coroutine cannot be destroyed while it executes, so it is only flagged, and resume()
        // finishes it once control returns there.
        if (e.running) {
            e.stopped = true;
        } else {
            finish(s);
        }
    }
}

void Scheduler::stopAll(const Component& owner) {
    for (uint32_t s = 0; s < m_entries.size(); ++s) {
        Entry& e = m_entries[s];
        if (!e.alive || e.owner.get() != &owner) continue;
        if (e.running) {
            e.stopped = true;
        } else {
            finish(s);
        }
    }
}

size_t Scheduler::count(const Component& owner, std::string_view name) const {
    size_t n = 0;
    for (const auto& e : m_entries) n += e.alive && !e.stopped && e.owner.get() == &owner && e.name == name;
    return n;
}

void Scheduler::runDue(uint64_t frame, double now) {
    m_frame = frame;
    m_now = now;
    auto valid = [&](uint32_t slot, uint64_t serial) {
        return slot < m_entries.size() && m_entries[slot].alive && m_entries[slot].serial == serial;
    };

    // Frame waits: everything parked before this frame.
    auto frameDue = std::move(m_frameWaiters);
    m_frameWaiters.clear();
    for (auto [slot, serial] : frameDue) {
        if (!valid(slot, serial)) continue;
        if (m_entries[slot].startFrame < frame) {
            resume(slot);
        } else {
            m_frameWaiters.push_back({slot, serial});
        }
    }

    // Time waits: pop all that are due; those parked during this very frame wait for the next one.
    std::vector<Timed> later;
    while (!m_timed.empty() && m_timed.top().wakeAt <= now) {
        const Timed t = m_timed.top();
        m_timed.pop();
        if (!valid(t.slot, t.serial)) continue;
        // A zero-second wait parked in this frame is already due. Pushing it straight back would
        // make this loop pop it again without end, so it is set aside until the loop is over.
        if (m_entries[t.slot].startFrame >= frame) {
            later.push_back(t);
            continue;
        }
        resume(t.slot);
    }
    for (const auto& t : later) m_timed.push(t);

    // Operation waits.
    if (!m_opWaiters.empty()) {
        auto ops = std::move(m_opWaiters);
        m_opWaiters.clear();
        for (auto [slot, serial] : ops) {
            if (!valid(slot, serial)) continue;
            const Entry& e = m_entries[slot];
            const auto& op = e.handle.promise().wait.op;
            // A null operation counts as done. A routine parked in this frame stays for a later
            // one even if its operation has finished.
            if (e.startFrame < frame && (!op || op->isDone())) {
                resume(slot);
            } else {
                m_opWaiters.push_back({slot, serial});
            }
        }
    }
}
