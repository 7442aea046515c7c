#include "platform/core/world.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_registry.h"
#include "ui/element_events.h"
#include "ui/element_groups.h"

UIElement事件处理 事件处理(UIElement& e) {
    return {e.showing, e.closing};
}

std::vector<Ref<UIElement>> UIE分组::根据UIE分组名获取UIE(World& w, std::string_view elementCategory) {
    std::vector<Ref<UIElement>> out;
    const auto* registry = w.service<UIRegistry>();
    if (!registry || registry->empty()) return out;
    registry->forEach([&](UIElement& e) {
        if (e.groupName == elementCategory) out.emplace_back(&e);
    });
    return out;
}

void UIE分组::显示隐藏UIE组(World& w, std::string_view UIE分组名, bool 是否显示) {
    // A listener of one element may show, hide or destroy others; the list is ours and each entry
    // is checked before use.
    for (const auto& r : 根据UIE分组名获取UIE(w, UIE分组名)) {
        UIElement* e = r.get();
        if (!e) continue;
        if (是否显示)
            e->show(false);
        else
            e->hide(false);
    }
}
