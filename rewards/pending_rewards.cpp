// Stand-ins for the shop and coin-flight operations while they are being built; removed as each lands.
#include "game/controller.h"

void 主逻辑::购买(商品&) {}
void 主逻辑::切换小球(int, float, float) {}
void 主逻辑::播放金币飞过动画(SceneObject&) {}
