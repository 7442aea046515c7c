// platform/web/web_outbox.h
// The analytics outbox of the web build, kept beside the settings in the page's storage: one line
// per send, the newest kept up to a bound, so a long-lived page cannot fill the storage.
#pragma once

#include <string>
#include <vector>

#include "platform/services/analytics_outbox.h"

class WebOutbox final : public AnalyticsOutbox {
public:
    WebOutbox(std::string itemName, size_t keep);
    void append(const AnalyticsRecord& record) override;
    [[nodiscard]] std::vector<AnalyticsRecord> records() const override;

private:
    std::string m_item;                // the storage item
    size_t m_keep;                     // the most records kept
    std::vector<std::string> m_lines;  // client, event, time and parameters, tab-separated
};
