// game/scene_names.h
// The tags, object names and panel groups by which code finds things in the scene, spelled once.
// content/ gives the objects these names; the rules, the camera and the autoplayer look them up by
// the same constants, so a renamed object cannot leave a finder behind.
#pragma once

// Tags a collider carries; the ball's contact rules and the tower's bookkeeping compare them.
namespace 场景标签 {
inline constexpr const char* 层板 = "层板";          // a plain segment: the ball bounces on it
inline constexpr const char* 层板陷阱 = "层板陷阱";  // a trap segment: touching it ends the run
inline constexpr const char* 层板玻璃 =
    "层板玻璃";  // a first level's pane in a gap: bears the ball from above only
}  // namespace 场景标签

// Names of single objects that one file makes and another finds.
namespace 场景物体 {
inline constexpr const char* 层板指示位 = "层板指示位";  // marker at the ball's layer; the camera follows it
inline constexpr const char* 深渊体 = "深渊体";          // the rising hazard's visible body
inline constexpr const char* 失败界面得分 = "失败界面得分";      // the failure panel's score line
inline constexpr const char* 失败界面新纪录 = "失败界面新纪录";  // the failure panel's new-record line
inline constexpr const char* 金币图标 = "金币图标";              // a coin icon beside a price or counter
inline constexpr const char* 开始标签 = "开始标签";              // the menu's play tab
inline constexpr const char* 设置标签 = "设置标签";              // the menu's settings tab
inline constexpr const char* 商店标签 = "商店标签";              // the menu's shop tab
inline constexpr const char* 开始游戏按钮 = "开始游戏按钮";      // starts a run from the play tab
inline constexpr const char* 每日塔楼按钮 = "每日塔楼按钮";      // the play tab's tower of the day
inline constexpr const char* 返回菜单按钮 = "返回菜单按钮";      // the failure panel's way back to the menu
inline constexpr const char* 重新开始按钮 = "重新开始按钮";      // the failure panel's restart
inline constexpr const char* 过关下一关按钮 = "过关下一关按钮";  // the win panel's next level
inline constexpr const char* 过关菜单按钮 = "过关菜单按钮";      // the win panel's way back to the menu
inline constexpr const char* 暂停菜单按钮 = "暂停菜单按钮";      // the pause panel's way back to the menu
}  // namespace 场景物体

// Group names of panels that are shown and hidden together.
namespace 界面组 {
inline constexpr const char* 控制面板 = "控制面板";  // the menu: its tabs and the fixed panel above them
inline constexpr const char* 成就面板 = "成就面板";  // the achievements list
}  // namespace 界面组
