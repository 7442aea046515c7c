#include "localisation/text_by_key.h"

#include "game/controller.h"
#include "localisation/localisation_control.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace {
语言本地化控制* 本地化() {
    auto* g = 主逻辑::m_唯一实例.get();
    return g ? g->m_当前语言本地化控制.get() : nullptr;
}
}  // namespace

// At a scene's load the controller wakes last, after the texts, and the table is filled only then:
// those texts take their words on the first frame, which still comes before anything is drawn. So
// does one added at run time and linked only after it woke.
void 多语言扩展::onCreate() {
    const auto* l = 本地化();
    if (l && !l->m_当前语言配置.empty() && m_关联Text) m_已填入 = 填入();
}

void 多语言扩展::onStart() {
    if (!m_已填入) m_已填入 = 填入();
}

void 多语言扩展::刷新() {
    m_已填入 = 填入();
}

bool 多语言扩展::填入() {
    auto* l = 本地化();
    if (!l) return false;
    if (!m_关联Text) {
        log().error("language: " + object().name() + " has no linked text for key \"" + m_文本Key + "\"");
        return true;
    }
    if (const std::string* t = l->m_当前语言配置.find(m_文本Key)) m_关联Text->text = *t;
    return true;
}
