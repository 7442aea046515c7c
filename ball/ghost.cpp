// The ghost of the level's best run: its run clock, this run's track, and the faint ball placed
// beside the player's.
#include "ball/ghost.h"

#include <cmath>
#include <string>

#include "ball/ball.h"
#include "game/controller.h"
#include "game/keys.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/settings_store.h"

namespace {
// The level's stored best track; nothing when there is none or it cannot be read.
[[nodiscard]] std::optional<幽灵轨迹> 已存轨迹(const SettingsStore& s, int 关卡, Log* log) {
    const std::string text = s.getString(存档键::幽灵轨迹(关卡));
    if (text.empty()) return {};
    auto track = 幽灵轨迹::解码(text);
    if (!track && log)
        log->info("幽灵: the best track of level " + std::to_string(关卡) +
                  " cannot be read; the next run's track takes its place");
    return track;
}
}  // namespace

void 幽灵小球::开局() {
    const 主逻辑& g = *主逻辑::m_唯一实例;
    // The tower of the day is no level's tower: it neither meets nor leaves a level's ghost.
    m_局中 = m_跑着 = !g.m_每日塔楼;
    m_最佳轨迹.reset();
    if (g.m_每日塔楼) return;
    m_开局帧 = time().frameCount();
    m_运行秒 = 0;
    m_关卡 = g.m_当前关卡 + 1;
    m_本次轨迹 = {};
    m_本次轨迹.记录(0, g.m_当前小球控制->transform().position().y);
    if (store().getInt(存档键::幽灵关闭) == 1) return;
    m_最佳轨迹 = 已存轨迹(store(), m_关卡, &log());
    if (m_最佳轨迹 && m_最佳轨迹->m_高度.empty()) m_最佳轨迹.reset();
}

void 幽灵小球::收局() {
    if (!m_局中) return;
    m_本次轨迹.m_得分 = 主逻辑::m_唯一实例->m_本次最高得分;
    m_本次轨迹.m_时长毫秒 = int(std::lround(m_运行秒 * 1000.0));
    const auto best = 已存轨迹(store(), m_关卡, nullptr);
    if (!best || m_本次轨迹.优于(*best)) store().setString(存档键::幽灵轨迹(m_关卡), m_本次轨迹.编码());
}

void 幽灵小球::onStart() {
    startRoutine(逐帧(), "逐帧");
}

// Runs once every frame's hooks are done, so whatever a control did in that frame has been done.
// A frame counts for the run when the run was on as it began (its physics moved the ball), except
// the frame the run began in, whose physics ran before the ball was placed. The clock therefore
// stands under the pause panel and behind the failure panel, and a continue goes on from where
// the run stopped, as the ghost does.
Routine 幽灵小球::逐帧() {
    for (;;) {
        co_await nextFrame();
        if (!主逻辑::m_唯一实例) continue;  // a scene being unloaded, or one without the controller
        const 主逻辑& g = *主逻辑::m_唯一实例;
        if (m_跑着 && time().frameCount() != m_开局帧) {
            m_运行秒 += double(time().deltaTime());
            m_本次轨迹.记录(m_运行秒, g.m_当前小球控制->transform().position().y);
        }
        m_跑着 = m_局中 && !g.暂停;
        const bool shown = 显示中();
        if (m_外观) m_外观->enabled = shown;
        if (shown) 跟上(m_运行秒);
    }
}

// Shown with the player's ball: it goes when the ball's model hides (a failure, a win, the menu).
bool 幽灵小球::显示中() const {
    const 主逻辑& g = *主逻辑::m_唯一实例;
    return m_局中 && m_最佳轨迹 && g.m_当前小球模型 && g.m_当前小球模型->activeInHierarchy();
}

void 幽灵小球::跟上(double 运行秒) {
    const Vec3 ball = 主逻辑::m_唯一实例->m_当前小球控制->transform().position();
    const Vec3 beside = math::euler(Vec3(0, m_侧移角度, 0)) * Vec3(ball.x, 0, ball.z);
    transform().setPosition(Vec3(beside.x, m_最佳轨迹->高度于(运行秒), beside.z));
}
