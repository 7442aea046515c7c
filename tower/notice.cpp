// The notice the crumble routine raises when the run first passes 14 layers. Kept apart because it
// is the tower's only call into the UI panels.
#include "game/controller.h"
#include "tower/crumble_steps.h"
#include "ui/timed_notice.h"

namespace tower_crumble {
void 显示通知(主逻辑& g) {
    g.m_通用提示框->显示(5.0f);
}
}  // namespace tower_crumble
