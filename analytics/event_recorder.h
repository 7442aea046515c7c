// analytics/event_recorder.h
// Typed game events with string parameters, recorded to both analytics clients (the attribution
// client first, then the social client), at once and in the caller's frame. The clients are World
// services; without them the recorder logs one line and records nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

enum class 事件类型 : int32_t {
    启动 = 0,
    支付 = 1,
    购买小球 = 2,
    切换小球 = 3,
    领取奖励 = 4,
    游戏失败 = 5,
    任意 = 6,
    成功过关 = 7,  // a level won: the ball reached the top of its tower
};

// The name an event is sent under: the value's name, e.g. "购买小球"; "" for a value outside the type.
[[nodiscard]] std::string_view 事件名称(事件类型 类型);

// One event parameter: a name and a value.
struct 双字符串 {
    双字符串(std::string 字符串1, std::string 字符串2)
        : m_字符串1(std::move(字符串1)), m_字符串2(std::move(字符串2)) {}
    std::string m_字符串1;  // parameter name
    std::string m_字符串2;  // parameter value
};

class 事件记录管理器 : public Component {
public:
    // The application's identifier in the store, given to the attribution client.
    static constexpr const char* kAppId = "com.towerhop.game";

    std::string Attr_DevKey =
        "Th7kQ2mW9xLp4RvN8sYc3B";  // attribution developer key (22 letters and digits); secret, never logged
    std::string Social_ID = "4829173650284716";  // application id at the social network (16 digits); not read

    // Settings that replace the shipped identifiers without a rebuild (absent or empty: the defaults).
    static constexpr const char* kDevKeySetting = "analytics.Attr_DevKey";
    static constexpr const char* kSocialIdSetting = "analytics.Social_ID";

    void onStart() override;  // configures and initialises both clients
    // Sends the event with its parameters to both clients. Parameter names must be distinct: an
    // event that repeats one is logged and sent to neither client.
    void 记录通用事件(事件类型 类型, const std::vector<双字符串>& 参数);

private:
    void reportMissingClients();
    bool m_已报告缺少客户端 = false;  // the missing-clients line has been written
};
