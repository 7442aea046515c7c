/*
 * Each toggle change looks the group up again by name, so elements registered after the wiring are
 * included.
 */
#include "ui/group_toggle.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/toggle.h"
#include "ui/element_groups.h"

void 分组切换按钮::onStart() {
    if (!m_关联切换按钮) {
        log().error("group toggle: " + object().name() + " has no toggle; group \"" + m_分组名称 +
                    "\" is not wired");
        return;
    }
    // The listener may outlive this component, so it checks the Ref first.
    Ref<分组切换按钮> self(this);
    m_关联切换按钮->onValueChanged.addListener([self](bool on) {
        if (auto* b = self.get()) UIE分组::显示隐藏UIE组(b->world(), b->m_分组名称, on);
    });
}
