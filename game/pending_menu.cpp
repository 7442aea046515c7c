// Stand-ins for the menu operations while they are being built; removed as each lands.
#include "game/controller.h"

void 主逻辑::下一关() {}
void 主逻辑::上一关() {}
void 主逻辑::设置声音(bool) {}
void 主逻辑::设置FPS(int) {}
void 主逻辑::设置分辨率(int) {}
void 主逻辑::切换界面组隐藏(const std::string&) {}
void 主逻辑::切换界面组显示(const std::string&) {}
void 主逻辑::切换界面组显隐(const std::string&, bool) {}
void 主逻辑::播放声音(const std::shared_ptr<AudioClip>&) {}
void 主逻辑::跳转到网页(const std::string&) {}
