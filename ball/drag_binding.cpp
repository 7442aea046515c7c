#include "ball/drag_binding.h"

#include "game/controller.h"

void 拖动旋转绑定::onUpdate() {
    主逻辑* g = 主逻辑::m_唯一实例.get();
    if (g && !g->暂停) g->旋转操作控制();
}
