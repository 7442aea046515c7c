// platform/services/outbox_attribution_client.h
// The shipped attribution client: keeps its configuration and puts every tracked event in the
// outbox. The developer key is held, never logged and never written to the outbox.
#pragma once

#include <string>

#include "platform/services/analytics_outbox.h"
#include "platform/services/attribution_client.h"

class OutboxAttributionClient final : public AttributionClient {
public:
    static constexpr const char* kClientName = "attribution";

    explicit OutboxAttributionClient(AnalyticsOutbox& outbox) : m_outbox(outbox) {}
    void setDevKey(const std::string& devKey) override { m_devKey = devKey; }
    void setAppId(const std::string& appId) override { m_appId = appId; }
    void init(const std::string& devKey, const std::string& callbackObjectName) override;
    void trackEvent(const std::string& name, const std::map<std::string, std::string>& values) override;

    [[nodiscard]] bool hasDevKey() const { return !m_devKey.empty(); }
    [[nodiscard]] const std::string& appId() const { return m_appId; }
    [[nodiscard]] const std::string& callbackObject() const { return m_callbackObject; }
    [[nodiscard]] int initCount() const { return m_initCount; }

private:
    AnalyticsOutbox& m_outbox;     // where events wait for delivery (a World service)
    std::string m_devKey;          // the developer key: a secret
    std::string m_appId;           // the application's store identifier
    std::string m_callbackObject;  // scene object that receives the client's callbacks
    int m_initCount = 0;           // init calls so far
};
