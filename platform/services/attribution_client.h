// platform/services/attribution_client.h
// The install-attribution analytics client: configured with the developer key and the application
// identifier, initialised once, then told about events with string parameters.
#pragma once

#include <map>
#include <string>

class AttributionClient {
public:
    // Name of the scene object the attribution integration sends its callbacks to.
    static constexpr const char* kCallbackObjectName = "AttributionCallbacks";

    virtual ~AttributionClient() = default;
    virtual void setDevKey(const std::string& devKey) = 0;  // a secret: never logged
    virtual void setAppId(const std::string& appId) = 0;
    virtual void init(const std::string& devKey, const std::string& callbackObjectName) = 0;
    virtual void trackEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};
