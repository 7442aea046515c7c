// The light and fog cycles of a run. 定时变暗2 is the one a level start restarts: a quiet spell of
// 60 to 70 seconds, then a dark phase of about 20 seconds in which the main light swings through a
// full sine period while the ball lights glow and the fog closes in over half a period.
// 定时变暗 cross-fades the scene's main-light ramps every 15 seconds; it runs only when started.
#include <cmath>
#include <string>

#include "atmosphere/ramp.h"
#include "game/controller.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"

namespace {
constexpr float kPi = 3.14159f;           // five decimals, as the curves were tuned with
constexpr float kMainLight = 1.35f;       // the main light's normal intensity
constexpr float kFogStart = 3.0f;         // the fog's normal start distance
constexpr float kQuietMin = 60.0f;        // seconds of normal light before a dark phase, least
constexpr float kQuietMax = 70.0f;        // and most
constexpr int kDarkSteps = 200;           // a dark phase runs i = 0 .. 200
constexpr float kDarkStep = 0.1f;         // seconds between two steps of a dark phase
constexpr float kBallGlow = 3.0f * 5.0f;  // the ball lights' peak intensity
constexpr float kFirstFade = 8.0f;        // seconds before the first cross-fade
constexpr float kFadePeriod = 15.0f;      // seconds between cross-fades
constexpr float kFadeRate = 0.5f;         // intensity per second of a cross-fade
constexpr float kNightBallLights = 5.0f;  // ball lights while the second ramp leads
constexpr float kNightFogStart = 1.0f;    // fog start while the second ramp leads
}  // namespace

void 主逻辑::设置球光源(float 强度) {
    m_球光源->intensity = 强度;
    m_球光源2->intensity = 强度;
    m_球光源3->intensity = 强度;
}

void 主逻辑::变暗一步(int i) {
    const float full = std::sin(float(i) / 100.0f * kPi);  // a full period over the phase
    const float half = std::sin(float(i) / 200.0f * kPi);  // half a period
    m_主光源1->intensity = (1.0f - 3.0f * full) * kMainLight;
    设置球光源(half * kBallGlow);
    world().renderSettings().fogStartDistance = (1.0f - half * 3.0f) * kFogStart;
}

Routine 主逻辑::定时变暗2() {
    m_下雪特效->stop();
    m_主光源1->intensity = kMainLight;
    设置球光源(0.0f);
    world().renderSettings().fogStartDistance = kFogStart;
    for (;;) {
        co_await seconds(random().range(kQuietMin, kQuietMax));
        for (int i = 0; i <= kDarkSteps; ++i) {
            变暗一步(i);
            co_await seconds(kDarkStep);
        }
    }
}

Routine 主逻辑::定时变暗() {
    if (m_主光源列表.empty()) {
        log().error("定时变暗: no main-light ramps on " + object().name());
        co_return;
    }
    size_t n = 0;
    co_await seconds(kFirstFade);
    for (;;) {
        渐变参数控制器& fading = *m_主光源列表[n];
        n = (n + 1) % m_主光源列表.size();
        渐变参数控制器& rising = *m_主光源列表[n];
        fading.变化(-kFadeRate);
        rising.变化(kFadeRate);  // after the fade-out: a single ramp ends up rising
        const bool night = n == 1;
        设置球光源(night ? kNightBallLights : 0.0f);
        world().renderSettings().fogStartDistance = night ? kNightFogStart : kFogStart;
        co_await seconds(kFadePeriod);
    }
}
