// platform/services/memory_outbox.h
// The recording outbox: records kept in memory, gone with the World. Serves the tests and runs
// without a settings file. Like the file's outbox it keeps only the newest records, so a long
// launch (the autoplayer's soak) does not grow it without bound: at about 700 bytes a record and
// twenty records a run, the cap is reached within a hundred runs and the launch's memory levels
// off there. It counts the oldest ones it let go, so that a reader of the records knows they are
// not the whole launch.
#pragma once

#include <deque>
#include <vector>

#include "platform/services/analytics_outbox.h"

class MemoryOutbox final : public AnalyticsOutbox {
public:
    static constexpr size_t kDefaultCapacity = 2000;  // records kept, the newest (as the page keeps)

    explicit MemoryOutbox(size_t capacity = kDefaultCapacity) : m_capacity(capacity) {}
    void append(const AnalyticsRecord& record) override {
        m_records.push_back(record);
        if (m_records.size() <= m_capacity) return;
        m_records.pop_front();
        ++m_dropped;
    }
    [[nodiscard]] std::vector<AnalyticsRecord> records() const override {
        return {m_records.begin(), m_records.end()};
    }
    [[nodiscard]] size_t dropped() const { return m_dropped; }  // records let go, the oldest first

private:
    size_t m_capacity;                      // records kept at most
    std::deque<AnalyticsRecord> m_records;  // the newest sends, oldest first
    size_t m_dropped = 0;                   // sends let go to keep within m_capacity
};
