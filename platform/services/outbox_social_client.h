// platform/services/outbox_social_client.h
// The shipped social app-events client: remembers its callbacks and puts every logged app event in
// the outbox. The number to sum, when given, travels as the parameter "_valueToSum".
#pragma once

#include "platform/services/analytics_outbox.h"
#include "platform/services/social_client.h"

class OutboxSocialClient final : public SocialClient {
public:
    static constexpr const char* kClientName = "social";

    explicit OutboxSocialClient(AnalyticsOutbox& outbox) : m_outbox(outbox) {}
    void init(InitComplete onInitComplete, VisibilityChanged onVisibilityChanged) override;
    void logAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const std::map<std::string, std::string>& parameters) override;

    [[nodiscard]] int initCount() const { return m_initCount; }

private:
    AnalyticsOutbox& m_outbox;         // where events wait for delivery (a World service)
    InitComplete m_onInitComplete;     // called once initialisation completes
    VisibilityChanged m_onVisibility;  // called when the game is hidden or shown
    int m_initCount = 0;               // init calls so far
};
