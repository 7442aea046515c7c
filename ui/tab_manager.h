// ui/tab_manager.h
// Tabs: switchable panels, each paired with a toggle that follows the panel's visibility and drives
// it, and fixed panels that come and go with the whole set. Panel i belongs to toggle i. A toggle
// tells its listeners only when its flag really changes, which ends every exchange between a panel
// and its toggle.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class UIElement;
class Toggle;

class 分组切换管理器 : public Component {
public:
    std::vector<Ref<UIElement>> m_固定UIE列表;  // panels shown and hidden with the whole set
    std::vector<Ref<UIElement>> m_切换UIE列表;  // tab panels; entry i belongs to toggle i
    std::vector<Ref<Toggle>> m_切换按钮列表;    // tab toggles; entry i belongs to panel i
    Ref<UIElement> m_当前UIE;                   // the tab panel whose toggle changed last; none at first

    void onStart() override;  // wires each panel to its toggle, once
    // Shows (fixed panels at once, then the current tab animated) or hides (the current tab, then
    // the fixed panels, all animated) the whole set.
    void 显隐(bool 是否显示);
    void 设置UIE显隐(UIElement& 当前UIE, bool 是否显示);  // animated either way
    void 切换到指定面板(int 序号);                        // turns toggle 序号 on

private:
    void wireTab(const Ref<UIElement>& panel, const Ref<Toggle>& toggle);
    [[nodiscard]] UIElement* currentOrFirst() const;
};
