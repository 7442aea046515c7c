// The controller's per-frame hook and the HUD refresh.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "ball/ball.h"
#include "game/controller.h"
#include "game/keys.h"
#include "localisation/localisation_control.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text3d.h"
#include "rewards/achievement.h"
#include "tower/difficulty.h"
#include "tower/plate.h"
#include "ui/tab_manager.h"

namespace {
const Vec3 kCameraHome{0, 1.5f, -3.612f};  // the camera's local rest position under its parent
constexpr float kHazardTurn = 50.0f;       // degrees per second

// A whole number the way the HUD writes one: rounded half away from zero.
std::string wholeNumber(float v) {
    return fmt::format("{:.0f}", std::round(v));
}
}  // namespace

void 主逻辑::onUpdate() {
    if (!是否启动) {
        是否启动 = true;
        m_控制面板切换管理->显隐(true);
    }
    if (!暂停 && !m_当前难度配置) {
        // Unpaused before any level was built (a continue from the start menu): there is no tower
        // to score against, so the run steps wait for the first level.
        if (!m_无关卡已提示) log().info("no level has been built yet; the run waits for a start");
        m_无关卡已提示 = true;
    } else if (!暂停) {
        // A tap jumps on its release; the jump key at once, as a key's press is the player's tap.
        if (input().pointerUp() || input().buttonPressed(InputButton::Jump)) {
            m_跳跃音效->play();
            m_当前小球控制->跳跃();
        }
        能量恢复();
        计算得分();
        检查过关();
        得分刷新();
        深渊上升();
        镜头震动();
    }
    for (const auto& entry : m_成就奖励列表) entry->更新状态(m_当前得分);
}

void 主逻辑::能量恢复() {
    if (m_跳跃能量 < m_能量上限 * m_能量上限倍增) m_跳跃能量 += m_能量恢复倍增 * time().deltaTime();
}

int 主逻辑::高度得分(float y) const {
    return m_当前难度配置->总数() - int(1.0f - (y - m_层偏移) / m_层高);
}

void 主逻辑::计算得分() {
    m_当前得分 = 高度得分(m_当前小球控制->transform().position().y);
    m_当前层 = m_当前得分;
    if (m_当前得分 > m_本次最高得分) {
        m_本次最高得分 = m_当前得分;
        记录每日最佳();
    }
    m_难度倍增 = float(std::abs(m_当前层) / 10 + 1);
    if (m_当前得分 > store().getInt(存档键::最高得分)) {
        m_最高得分 = m_当前得分;
        m_最高得分框->text = std::to_string(m_最高得分);
        store().setInt(存档键::最高得分, m_最高得分);
    }
}

void 主逻辑::深渊上升() {
    if (m_安全保护 || 安全时刻中()) return;  // a continued run's safe moment holds the hazard too
    Transform& t = m_当前深渊->transform();
    const float dt = time().deltaTime();
    t.translate(Vec3(0, dt * 主逻辑::kHazardClimb, 0), Space::Self);
    t.rotate(Vec3(0, dt * kHazardTurn, 0), Space::Self);
}

// Once the countdown runs out the camera stays where the last shaken frame left it. With reduced
// motion the countdown and its draws go on as ever (a seeded run stays the same run); only the
// camera is left where it is.
void 主逻辑::镜头震动() {
    if (m_震动倒计时 <= 0) {
        m_震动倒计时 = 0;
        return;
    }
    m_震动倒计时 -= time().deltaTime();
    const float a = random().range(-0.03f, 0.1f);
    const float b = random().range(-0.03f, 0.03f);
    const float c = random().range(-0.03f, 0.03f);
    if (m_减少动效) return;
    m_主摄像机->transform().setLocalPosition(kCameraHome + Vec3(a, b, c * m_震动幅度));
}

// The bar between the two level badges is the level's progress: the share of the tower climbed.
// The energy has its own ring and number.
void 主逻辑::得分刷新() {
    m_关卡文本当前->text = std::to_string(本局关卡() + 1);
    m_能量环->fillAmount = m_跳跃能量 / 10.0f;
    m_能量文本框->text = wholeNumber(m_跳跃能量);
    m_当前得分文本->text = wholeNumber(m_跳跃能量);
    m_当前得分文本2->text = 动态文本("本次得分") + std::to_string(m_本次最高得分);
    const int layers = m_当前难度配置 ? m_当前难度配置->总数() : 0;
    const float climbed = layers > 0 ? std::clamp(float(m_本次最高得分) / float(layers), 0.0f, 1.0f) : 0.0f;
    m_进度条->setSize(Vec2(climbed * 480.0f, 30.0f));
}

std::string 主逻辑::动态文本(const std::string& 键) const {
    return m_当前语言本地化控制->m_当前动态语言配置[键];
}
