// The controller's menu operations: the level choice, music, frame rate and render resolution,
// panel groups, one-shot sounds and opening a web page. UI controls call them.
#include <algorithm>
#include <string>

#include "game/controller.h"
#include "game/keys.h"
#include "game/run_screens.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_switch.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/screen.h"
#include "platform/services/url_opener.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tower/difficulty.h"
#include "ui/element_groups.h"

namespace {
// The bar shows the progress of the level about to be played: a level just chosen has none yet;
// the lock says whether the level after it is open.
void 选关后清空进度(主逻辑& g, int 原关卡) {
    if (g.m_当前关卡 != 原关卡 && g.m_进度条) g.m_进度条->setSize(Vec2(0, g.m_进度条->size().y));
    if (g.m_局面显示) g.m_局面显示->刷新关卡锁();
}
}  // namespace

void 主逻辑::下一关() {
    const int 原关卡 = m_当前关卡;
    m_当前关卡 = std::min(m_当前关卡 + 1, kHighestLevel);
    const int 最高通关 = store().getInt(存档键::最高通关关卡);
    if (m_当前关卡 > 最高通关) m_当前关卡 = 最高通关;
    m_关卡文本选关->text = std::to_string(m_当前关卡 + 1);
    store().setInt(存档键::当前关卡, m_当前关卡);
    选关后清空进度(*this, 原关卡);
}

void 主逻辑::上一关() {
    const int 原关卡 = m_当前关卡;
    m_当前关卡 = std::max(m_当前关卡 - 1, 0);
    m_关卡文本选关->text = std::to_string(m_当前关卡 + 1);
    store().setInt(存档键::当前关卡, m_当前关卡);
    选关后清空进度(*this, 原关卡);
}

// One switch for music and effects alike, kept across launches; music switched back on plays on
// at once (the audio layer restarts a wanted loop the moment it can be heard).
void 主逻辑::设置声音(bool 开关) {
    m_背景音乐->enabled = 开关;
    soundSwitchOf(world()).set(开关);
    store().setInt(存档键::静音, 开关 ? 0 : 1);
}

// Only the settings tab calls this, so the frame rate is the player's choice and is kept.
void 主逻辑::设置FPS(int 目标FPS) {
    screen().setTargetFrameRate(目标FPS);
    store().setInt(存档键::目标FPS, 目标FPS);
}

void 主逻辑::设置分辨率(int 宽分辨率) {
    if (m_当前分辨率文本) m_当前分辨率文本->text = std::to_string(宽分辨率) + "P";
    screen().setResolution(宽分辨率, int(float(宽分辨率) / m_屏幕宽高比), true);
}

// The crumble routine lowers the resolution on a slow device through 设置分辨率; only what the
// player picks is kept for the next launch.
void 主逻辑::选择分辨率(int 宽分辨率) {
    设置分辨率(宽分辨率);
    store().setInt(存档键::宽分辨率, 宽分辨率);
}

void 主逻辑::切换界面组隐藏(const std::string& 界面组名称) {
    UIE分组::显示隐藏UIE组(world(), 界面组名称, false);
}

void 主逻辑::切换界面组显示(const std::string& 界面组名称) {
    UIE分组::显示隐藏UIE组(world(), 界面组名称, true);
}

void 主逻辑::切换界面组显隐(const std::string& 界面组名称, bool 是否显示) {
    UIE分组::显示隐藏UIE组(world(), 界面组名称, 是否显示);
}

void 主逻辑::播放声音(const std::shared_ptr<AudioClip>& 声音片段) {
    m_音效播放源->clip = 声音片段;
    m_音效播放源->play();
}

bool 主逻辑::跳转到网页(const std::string& URL) {
    if (URL.empty()) {
        log().error("url: an empty address was asked for; nothing opened");
        return false;
    }
    return urlOpenerOf(world()).open(URL);
}
