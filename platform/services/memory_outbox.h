// platform/services/memory_outbox.h
// The recording outbox: records kept in memory, gone with the World. Serves the tests and runs
// without a settings file. Like the file's outbox it keeps only the newest records, so a long
// launch (the autoplayer's soak) does not grow it without bound.
#pragma once

#include <deque>
#include <vector>

#include "platform/services/analytics_outbox.h"

class MemoryOutbox final : public AnalyticsOutbox {
public:
    static constexpr size_t kDefaultCapacity = 10000;  // records kept, the newest

    explicit MemoryOutbox(size_t capacity = kDefaultCapacity) : m_capacity(capacity) {}
    void append(const AnalyticsRecord& record) override {
        m_records.push_back(record);
        if (m_records.size() > m_capacity) m_records.pop_front();
    }
    [[nodiscard]] std::vector<AnalyticsRecord> records() const override {
        return {m_records.begin(), m_records.end()};
    }

private:
    size_t m_capacity;                      // records kept at most
    std::deque<AnalyticsRecord> m_records;  // the newest sends, oldest first
};
