// platform/core/event.h
// A multicast event: listeners are called in the order they were added. A listener added while the
// event fires is called from the next invoke on.
#pragma once

#include <functional>
#include <vector>

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int addListener(Listener fn) {
        m_listeners.push_back({++m_nextId, std::move(fn)});
        return m_nextId;
    }
    void removeListener(int id) {
        for (auto& l : m_listeners)
            if (l.id == id) l.fn = nullptr;
    }
    void removeAllListeners() { m_listeners.clear(); }
    void invoke(Args... args) {
        const size_t n = m_listeners.size();
        for (size_t i = 0; i < n && i < m_listeners.size(); ++i) {
            if (auto fn = m_listeners[i].fn) fn(args...);
        }
    }
    [[nodiscard]] size_t listenerCount() const { return m_listeners.size(); }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> m_listeners;
    int m_nextId = 0;
};
