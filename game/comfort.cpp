// The player's comfort choices of the settings tab: reduced motion and larger text. Reduced motion
// takes away only what is seen of the camera shake, the snow and the coin flights; the rules that
// time them run as before, so a seeded run plays the same with it on or off.
#include "game/controller.h"
#include "game/keys.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text_scale.h"

namespace {
constexpr float kLargeText = 1.25f;  // times each text's size when the player asks for larger text

// The snow plays and stops by its own rule; with reduced motion on it does so out of sight.
void 显示下雪(主逻辑& g) {
    if (g.m_下雪特效) g.m_下雪特效->object().setActive(!g.m_减少动效);
}
}  // namespace

void 主逻辑::设置减少动效(bool 开关) {
    m_减少动效 = 开关;
    显示下雪(*this);
    store().setInt(存档键::减少动效, 开关 ? 1 : 0);
}

void 主逻辑::设置大字(bool 开关) {
    TextScale::of(world()).factor = 开关 ? kLargeText : 1.0f;
    store().setInt(存档键::大字, 开关 ? 1 : 0);
}

void 主逻辑::恢复舒适选择() {
    const SettingsStore& s = store();
    m_减少动效 = s.getInt(存档键::减少动效) == 1;
    显示下雪(*this);
    TextScale::of(world()).factor = s.getInt(存档键::大字) == 1 ? kLargeText : 1.0f;
}
