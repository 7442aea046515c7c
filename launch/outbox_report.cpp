#include "launch/outbox_report.h"

#include <cstdio>

#include "launch/analytics_setup.h"
#include "platform/core/world.h"
#include "platform/services/analytics_outbox.h"

int printEventOutbox(World& w) {
    if (!w.service<AnalyticsOutbox>()) installAnalytics(w);
    // Streamed row by row: a full outbox is never held in memory at once.
    w.service<AnalyticsOutbox>()->forEachRecord([](const AnalyticsRecord& r) {
        std::printf("%s\t%s\t%s\t%s\n", r.client.c_str(), r.event.c_str(), r.parametersJson().c_str(),
                    r.localTime.c_str());
    });
    return 0;
}
