#include "ball/drag_binding.h"

#include "game/controller.h"
#include "platform/core/world.h"

void 拖动旋转绑定::onUpdate() {
    主逻辑* g = 主逻辑::m_唯一实例.get();
    if (!g) return;
    if (!g->暂停) {
        g->旋转操作控制();
        return;
    }
    // Paused (a failure cut the drag short, or the pause panel is up): a release still ends the
    // drag, so the next press starts a drag of its own instead of one measured from the old press.
    if (g->上次鼠标是否按下 && !input().pointerHeld()) {
        g->上次鼠标是否按下 = false;
        g->移动比例 = 0;
        g->m_历史角速度.clear();
        g->m_旋转惯性角速度 = 0;
    }
}
