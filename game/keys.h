// game/keys.h
// The keys of the player's stored progress, compared exactly. Nothing else holds progress.
#pragma once

#include <string>

namespace 存档键 {
inline constexpr const char* 首次运行 = "首次运行";  // 0 until the first launch, then 100
inline constexpr const char* 当前金币 = "当前金币";  // coin balance
inline constexpr const char* 最高得分 = "最高得分";  // best score of any run
inline constexpr const char* 新手 = "新手";          // 1: nothing bought yet; 2: bought something
inline constexpr const char* 当前关卡 = "当前关卡";  // chosen level, 0-based
inline constexpr const char* 最高通关关卡 =
    "最高通关关卡";  // highest level the next-level control may choose
inline constexpr const char* 上次周期领奖时间 =
    "上次周期领奖时间";                              // local time of the last daily-gift claim
inline constexpr const char* 静音 = "静音";          // 1: the player switched sound off; anything else: on
inline constexpr const char* 目标FPS = "目标FPS";    // frame rate chosen in the settings tab
inline constexpr const char* 宽分辨率 = "宽分辨率";  // render width chosen in the settings tab
inline constexpr const char* 使用中小球 = "使用中小球";  // number of the ball skin in use
inline constexpr const char* 幽灵关闭 = "幽灵关闭";      // 1: the player switched the ghost off; else on
inline constexpr const char* 减少动效 = "减少动效";      // 1: shake, snow and coin flights run unseen
inline constexpr const char* 大字 = "大字";              // 1: every text drawn 1.25 times its size

// The tower of the day's best, for one date only: a new date's best replaces the last.
inline constexpr const char* 每日最佳日期 = "每日最佳日期";  // YYYYMMDD of the date 每日最佳 is for
inline constexpr const char* 每日最佳 = "每日最佳";          // best score (layers) of that date's tower

// "商品状态" followed by the item number in decimal: 1 means that ball skin is owned.
[[nodiscard]] inline std::string 商品状态(int 编号) {
    return "商品状态" + std::to_string(编号);
}

// "回放最近" / "回放最佳" followed by the 1-based level number in decimal: the last run and the best
// run (highest score, then fewest frames) of that level, as replays in base64 text.
[[nodiscard]] inline std::string 回放最近(int 关卡) {
    return "回放最近" + std::to_string(关卡);
}
[[nodiscard]] inline std::string 回放最佳(int 关卡) {
    return "回放最佳" + std::to_string(关卡);
}

// "幽灵轨迹" followed by the level as the menu shows it (1-based), in decimal: the ghost's track of
// that level's best run (best score, then shortest run), as 幽灵轨迹::编码 writes it.
[[nodiscard]] inline std::string 幽灵轨迹(int 关卡) {
    return "幽灵轨迹" + std::to_string(关卡);
}
}  // namespace 存档键
