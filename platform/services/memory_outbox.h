// platform/services/memory_outbox.h
// The recording outbox: records kept in memory, gone with the World. Serves the tests and runs
// without a settings file.
#pragma once

#include <vector>

#include "platform/services/analytics_outbox.h"

class MemoryOutbox final : public AnalyticsOutbox {
public:
    void append(const AnalyticsRecord& record) override { m_records.push_back(record); }
    [[nodiscard]] std::vector<AnalyticsRecord> records() const override { return m_records; }

private:
    std::vector<AnalyticsRecord> m_records;  // every send, oldest first
};
