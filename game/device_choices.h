// game/device_choices.h
// The frame rates and render widths the settings tab offers, and the player's stored choice of
// each: a stored value the tab does not offer (absent, or from an older build) is no choice, and
// the launch keeps the value start-up gives.
#pragma once

#include <algorithm>
#include <array>

#include "game/keys.h"
#include "platform/store/settings_store.h"

namespace 设备选项 {
inline constexpr std::array<int, 2> 帧率{30, 60};
inline constexpr std::array<int, 2> 宽分辨率{720, 1080};
inline constexpr int 启动帧率 = 60;        // what start-up sets before the stored choice
inline constexpr int 启动宽分辨率 = 1080;  // what start-up sets before the stored choice

template <size_t N>
[[nodiscard]] bool 可选(const std::array<int, N>& 选项, int 值) {
    return std::find(选项.begin(), 选项.end(), 值) != 选项.end();
}

// The stored frame rate when the tab offers it, else start-up's.
[[nodiscard]] inline int 已存帧率(const SettingsStore& s) {
    const int v = s.getInt(存档键::目标FPS);
    return 可选(帧率, v) ? v : 启动帧率;
}

// The stored render width when the tab offers it, else start-up's.
[[nodiscard]] inline int 已存宽分辨率(const SettingsStore& s) {
    const int v = s.getInt(存档键::宽分辨率);
    return 可选(宽分辨率, v) ? v : 启动宽分辨率;
}
}  // namespace 设备选项
