/*
 * Picks the outbox by the concrete type of the world's store, so the store must be in place before
 * this runs.
 */
#include "launch/analytics_setup.h"

#include <memory>

#include "platform/core/world.h"
#include "platform/services/memory_outbox.h"
#include "platform/services/outbox_attribution_client.h"
#include "platform/services/outbox_social_client.h"
#include "platform/services/sqlite/sqlite_outbox.h"
#include "platform/store/sqlite/sqlite_store.h"

void installAnalytics(World& w) {
    std::unique_ptr<AnalyticsOutbox> outbox;
    if (auto* sqlite = dynamic_cast<SqliteStore*>(&w.store()))
        outbox = std::make_unique<SqliteOutbox>(sqlite->database(), w.log());
    else
        outbox = std::make_unique<MemoryOutbox>();
    // The World takes ownership here, and both clients are built on the reference it returns, so
    // the outbox has to be installed first.
    AnalyticsOutbox& box = w.setService<AnalyticsOutbox>(std::move(outbox));
    w.setService<AttributionClient>(std::make_unique<OutboxAttributionClient>(box));
    w.setService<SocialClient>(std::make_unique<OutboxSocialClient>(box));
}
