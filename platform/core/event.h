// platform/core/event.h
// A multicast event: listeners are called in the order they were added. A listener added while the
// event fires is called from the next invoke on. A listener may belong to a scene object: it is
// skipped once that object is destroyed, so a listener that captured its component cannot call into
// freed storage, and a fault inside it is reported against that object.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/guarded_call.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int addListener(Listener fn) {
        m_listeners.push_back({++m_nextId, std::move(fn), {}, false});
        return m_nextId;
    }
    int addListener(SceneObject& owner, Listener fn) {
        m_listeners.push_back({++m_nextId, std::move(fn), Ref<SceneObject>(&owner), true});
        return m_nextId;
    }
    void removeListener(int id) {
        for (auto& l : m_listeners)
            if (l.id == id) l.fn = nullptr;
    }
    void removeAllListeners() { m_listeners.clear(); }
    // Calls every listener; an exception escapes to the caller and the rest are not called.
    void invoke(Args... args) {
        const size_t n = m_listeners.size();
        for (size_t i = 0; i < n && i < m_listeners.size(); ++i) {
            if (!callable(m_listeners[i])) continue;
            auto fn = m_listeners[i].fn;  // a copy: the listener may remove itself
            fn(args...);
        }
    }
    // Calls every listener, each guarded: one that throws logs one line naming its owner (or
    // `source` when it has none) and the entry point, and the others still run.
    void invokeGuarded(Log& log, const std::string& source, std::string_view entry, Args... args) {
        const size_t n = m_listeners.size();
        for (size_t i = 0; i < n && i < m_listeners.size(); ++i) {
            if (!callable(m_listeners[i])) continue;
            auto fn = m_listeners[i].fn;
            SceneObject* owner = m_listeners[i].owner.get();
            guardedCall(log, owner ? owner->name() : source, entry, [&] { fn(args...); });
        }
    }
    [[nodiscard]] size_t listenerCount() const { return m_listeners.size(); }

private:
    struct Entry {
        int id;
        Listener fn;
        Ref<SceneObject> owner;
        bool owned;  // added with an owner: skipped once it is destroyed
    };
    [[nodiscard]] static bool callable(const Entry& e) { return e.fn && (!e.owned || e.owner); }
    std::vector<Entry> m_listeners;
    int m_nextId = 0;
};
