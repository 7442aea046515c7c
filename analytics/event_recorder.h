// analytics/event_recorder.h
// Typed game events with string parameters, recorded to both analytics clients.
#pragma once

#include <cstdint>
#include <string>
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
};

// One event parameter: a name and a value.
struct 双字符串 {
    双字符串(std::string 字符串1, std::string 字符串2) : m_字符串1(std::move(字符串1)), m_字符串2(std::move(字符串2)) {}
    std::string m_字符串1;  // parameter name
    std::string m_字符串2;  // parameter value
};

class 事件记录管理器 : public Component {
public:
    void 记录通用事件(事件类型 类型, const std::vector<双字符串>& 参数);
};
