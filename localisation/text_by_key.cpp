#include "localisation/text_by_key.h"

#include "game/controller.h"
#include "localisation/localisation_control.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

void 多语言扩展::onStart() {
    auto* g = 主逻辑::m_唯一实例.get();
    auto* l = g ? g->m_当前语言本地化控制.get() : nullptr;
    if (!l) return;
    if (!m_关联Text) {
        log().error("language: " + object().name() + " has no linked text for key \"" + m_文本Key + "\"");
        return;
    }
    if (const std::string* t = l->m_当前语言配置.find(m_文本Key)) m_关联Text->text = *t;
}
