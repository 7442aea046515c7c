// ui/group_toggle.h
// A toggle that shows its group of UI elements when turned on and hides it when turned off.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class Toggle;

class 分组切换按钮 : public Component {
public:
    std::string m_分组名称;      // group shown and hidden by the toggle
    Ref<Toggle> m_关联切换按钮;  // the toggle (scene-set)

    void onStart() override;  // wires the toggle
};
