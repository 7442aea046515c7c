// platform/services/social_client.h
// The social network's app-events client: initialised once with two callbacks, then told about app
// events with an optional number to sum and named parameters.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

class SocialClient {
public:
    using InitComplete = std::function<void()>;
    using VisibilityChanged = std::function<void(bool shown)>;

    virtual ~SocialClient() = default;
    virtual void init(InitComplete onInitComplete, VisibilityChanged onVisibilityChanged) = 0;
    virtual void logAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const std::map<std::string, std::string>& parameters) = 0;
};
