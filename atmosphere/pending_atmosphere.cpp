// Stand-ins for the light and colour operations while they are being built; removed as each lands.
#include "game/controller.h"

Routine 主逻辑::定时变暗() { co_return; }
Routine 主逻辑::定时变暗2() { co_return; }
void 主逻辑::随机颜色() {}
