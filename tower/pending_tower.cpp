// Stand-ins for the tower's operations while they are being built; removed as each lands.
#include "game/controller.h"

void 主逻辑::开始关卡() {}
Routine 主逻辑::定时破碎() { co_return; }
void 主逻辑::放置到层(SceneObject&, float) const {}
