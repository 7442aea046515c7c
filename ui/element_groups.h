// ui/element_groups.h
// Group operations over the World's UI element registry: select every element whose group name
// equals a name (exactly), and show or hide a whole group with animation.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/ref.h"

class UIElement;
class World;

class UIE分组 {
public:
    // Every registered live element of the group, walking the registry's element names in order and
    // each name's elements in order. Each call returns its own list.
    [[nodiscard]] static std::vector<Ref<UIElement>> 根据UIE分组名获取UIE(World& w,
                                                                          std::string_view elementCategory);
    // Shows (animated) or hides (animated) every element of the group, in that order; a name no
    // element carries does nothing.
    static void 显示隐藏UIE组(World& w, std::string_view UIE分组名, bool 是否显示);
};
