/*
 * Implements the two analytics clients over a shared kind of outbox: each event becomes one record
 * with the client's name, the event name, its parameters and the current local time, and is
 * appended at once. Neither client checks that init() was called first.
 */
#include <sstream>

#include "platform/services/outbox_attribution_client.h"
#include "platform/services/outbox_social_client.h"

void OutboxAttributionClient::init(const std::string& devKey, const std::string& callbackObjectName) {
    m_devKey = devKey;
    m_callbackObject = callbackObjectName;
    ++m_initCount;
}

void OutboxAttributionClient::trackEvent(const std::string& name,
                                         const std::map<std::string, std::string>& values) {
    m_outbox.append({kClientName, name, values, AnalyticsOutbox::localTimeNow()});
}

// The completion callback runs inside this call, after the members are set, and runs again on a
// repeated init().
void OutboxSocialClient::init(InitComplete onInitComplete, VisibilityChanged onVisibilityChanged) {
    m_onInitComplete = std::move(onInitComplete);
    m_onVisibility = std::move(onVisibilityChanged);
    ++m_initCount;
    // Nothing to wait for offline: the outbox is ready at once.
    if (m_onInitComplete) m_onInitComplete();
}

void OutboxSocialClient::logAppEvent(const std::string& name, std::optional<float> valueToSum,
                                     const std::map<std::string, std::string>& parameters) {
    AnalyticsRecord r{kClientName, name, parameters, AnalyticsOutbox::localTimeNow()};
    if (valueToSum) {
        std::ostringstream sum;
        sum << *valueToSum;
        // Replaces a caller's parameter of the same name, in the record's copy only; 1.5 is stored
        // as "1.5".
        r.parameters["_valueToSum"] = sum.str();
    }
    m_outbox.append(r);
}
