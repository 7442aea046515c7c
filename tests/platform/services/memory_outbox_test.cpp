// The in-memory outbox of a launch without a settings file: it keeps the newest sends within its
// capacity, in send order, and counts the oldest ones it let go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/memory_outbox.h"

namespace {
AnalyticsRecord send(int n) {
    return {"attribution", "event" + std::to_string(n), {{"n", std::to_string(n)}}, "2027-01-03 11:00:00"};
}

std::vector<std::string> events(const MemoryOutbox& outbox) {
    std::vector<std::string> out;
    for (const auto& r : outbox.records()) out.push_back(r.event);
    return out;
}
}  // namespace

TEST(MemoryOutbox, KeepsTheNewestSendsAndCountsTheOnesLetGo) {
    struct Case {
        size_t capacity;
        int sends;
        std::vector<std::string> kept;
        size_t dropped;
    };
    for (const Case& c : {Case{3, 2, {"event1", "event2"}, 0}, Case{3, 3, {"event1", "event2", "event3"}, 0},
                          Case{3, 5, {"event3", "event4", "event5"}, 2}, Case{1, 4, {"event4"}, 3}}) {
        MemoryOutbox outbox(c.capacity);
        for (int i = 1; i <= c.sends; ++i) outbox.append(send(i));
        EXPECT_EQ(events(outbox), c.kept) << c.sends << " sends into " << c.capacity;
        EXPECT_EQ(outbox.dropped(), c.dropped) << c.sends << " sends into " << c.capacity;
    }
}

// A launch's outbox is bounded however long it runs: the autoplayer's soak sends for hours.
TEST(MemoryOutbox, TheDefaultOutboxIsBounded) {
    MemoryOutbox outbox;
    const int sends = int(MemoryOutbox::kDefaultCapacity) + 25;
    for (int i = 1; i <= sends; ++i) outbox.append(send(i));
    const auto kept = outbox.records();
    ASSERT_EQ(kept.size(), MemoryOutbox::kDefaultCapacity);
    EXPECT_EQ(kept.front().event, "event26");
    EXPECT_EQ(kept.back().event, "event" + std::to_string(sends));
    EXPECT_EQ(outbox.dropped(), 25u);
}
