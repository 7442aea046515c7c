// platform/services/analytics_outbox.h
// Where the shipped analytics clients keep every event until it is delivered: one record per send,
// in send order, so nothing is lost while the device is offline. Delivery itself is the clients'
// concern and not done here.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

struct AnalyticsRecord {
    std::string client;                             // "attribution" or "social"
    std::string event;                              // event name as sent
    std::map<std::string, std::string> parameters;  // parameter name -> value
    std::string localTime;                          // local time of the send, "YYYY-MM-DD HH:MM:SS"

    // The parameters as one JSON object.
    [[nodiscard]] std::string parametersJson() const;
};

class AnalyticsOutbox {
public:
    virtual ~AnalyticsOutbox() = default;
    virtual void append(const AnalyticsRecord& record) = 0;
    // Every kept record, oldest first.
    [[nodiscard]] virtual std::vector<AnalyticsRecord> records() const = 0;
    // Hands every kept record to each in turn, oldest first, without holding them all at once.
    virtual void forEachRecord(const std::function<void(const AnalyticsRecord&)>& each) const {
        for (const auto& r : records()) each(r);
    }

    // The local time now, as records carry it.
    [[nodiscard]] static std::string localTimeNow();
};
