// tower/tower_build.h
// The steps of the level build, each a function of the controller, so that 开始关卡 reads as the
// list of what it does. Only tower/ calls them.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/ref.h"

class 主逻辑;
class 层控制;
class SceneObject;
struct 难度配置;

namespace tower_build {
void 播放背景音乐(主逻辑& g);              // a random clip of the list, never the last of two or more
void 重置本局(主逻辑& g);                  // energy, score, layer, streak, falling flag, tower angle, win
void 拆除旧塔(主逻辑& g);                  // destroys the listed plates and decorations, empties both lists
void 建塔(主逻辑& g, const 难度配置& r);   // start plate, the four groups, end plate, decorations, gems
void 放置小球(主逻辑& g, int 层数);        // 1.5 above the end plate, at rest
void 放置深渊与柱子(主逻辑& g, int 层数);  // hazard ten layers below the end plate, the column's height

// The coins a gem pays for gem counter g: g × 0.2 + 5, kept within [5, 20], truncated.
[[nodiscard]] int 宝石价值(int g);
// A random member of a template list (index in [0, size)); null with one log line when it is empty.
[[nodiscard]] 层控制* 随机模板(主逻辑& g, const std::vector<Ref<层控制>>& list, const char* name);
}  // namespace tower_build
