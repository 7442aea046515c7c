// Stand-ins for the run's operations while they are being built; removed as each lands.
#include "ball/ball.h"
#include "game/controller.h"

void 主逻辑::onUpdate() {}
void 主逻辑::得分刷新() {}
void 主逻辑::玩家失败() {}
Routine 主逻辑::失败动画() { co_return; }
void 主逻辑::失败表现() {}
void 主逻辑::失败界面打开处理() {}
void 主逻辑::重新游戏() {}
void 主逻辑::广告看完处理() {}
void 主逻辑::旋转操作控制() {}
Routine 主逻辑::定时加速() { co_return; }
Routine 主逻辑::定时转向() { co_return; }
void 主逻辑::领取奖励(int) {}
void 小球控制::跳跃() {}
#include "ball/gem.h"
void 能量道具::onStart() {}
void 能量道具::onUpdate() {}
