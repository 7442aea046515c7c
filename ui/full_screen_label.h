// ui/full_screen_label.h
// The full-screen button's words say what a press will do: "全屏" in a window, "退出全屏" in full
// screen, whichever way the screen got there (the button or F11), in the language on screen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class 多语言扩展;

class 全屏按钮显示 : public Component {
public:
    static constexpr const char* kEnterKey = "全屏";      // static-table key while windowed
    static constexpr const char* kLeaveKey = "退出全屏";  // static-table key while full screen

    Ref<多语言扩展> m_文字;  // the button label's link to the static table

    void onUpdate() override;
};
