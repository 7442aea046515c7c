// tower/crumble_steps.h
// The steps of the crumble routine 定时破碎, each a function of the controller, and the interval
// rule it waits by. Only tower/ calls the steps; tests read the rule.
#pragma once

#include <string>
#include <string_view>

class 主逻辑;

namespace tower_crumble {
inline constexpr int kWindow = 35;                   // generated plates kept visible at the bottom
inline constexpr int kSafeLayers = 14;               // the run must pass this many layers before crumbling
inline constexpr int kKeptElements = 3;              // the list is never broken below this many elements
inline constexpr int kSnowPasses = 20;               // the snow toggles every this many passes
inline constexpr float kColumnPerLayer = 2.857143f;  // column scale per layer of height

void 显示窗口(主逻辑& g);      // shows the last kWindow elements of the generated list
void 自适应分辨率(主逻辑& g);  // a lower resolution on a slow phone-sized screen
void 切换下雪(主逻辑& g);      // plays the snow when stopped, stops it otherwise
void 显示通知(主逻辑& g);      // the general notice, up for its fixed 5 seconds
void 首次越过(主逻辑& g);      // the notice, two temporary plates breaking, the hazard released
void 破碎最低层(主逻辑& g);    // breaks the lowest standing plate and shortens the column

// Seconds until the next pass: shorter as the ball leads the crumbling and as the best score grows.
[[nodiscard]] float 间隔(int 当前层, int 本次最高得分, int 破碎次数);
// The interval as the game shows it: up to 7 significant digits, no trailing zeros, put where the
// language's pattern has {0} ("{0}秒/次" in Chinese).
[[nodiscard]] std::string 间隔文本(float seconds, std::string_view 格式 = "{0}秒/次");
}  // namespace tower_crumble
