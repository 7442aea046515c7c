// The random colour theme: a darker backdrop that the fog matches, bright plates, and a column in
// the normal plates' colour. Materials are shared, so every object drawn with one changes with it.
// A trap must never pass for a plain plate: about one theme in twenty drew the two alike, so a trap
// colour too close to the plain one is replaced by the bright hue farthest from it.
#include "atmosphere/color_conversion_helper.h"
#include "game/controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"

namespace {
constexpr float kBackdropMin = 0.5f, kBackdropMax = 0.9f;  // brightness band of backdrop and fog
constexpr float kPlateMin = 0.85f, kPlateMax = 1.0f;       // brightness band of the plates
constexpr float kTrapContrast = 0.45f;  // least RGB distance between a trap and a plain plate
constexpr int kTrapHues = 12;           // the bright hues a too-close trap colour is chosen from

float distance(const Color& a, const Color& b) {
    return glm::distance(Vec3(a.r, a.g, a.b), Vec3(b.r, b.g, b.b));
}

// The drawn trap colour when it stands out from the plain plates, else the fully saturated bright
// hue that stands out most (at least about 1.2 from any plate colour of the bright band).
Color 醒目陷阱色(const Color& 陷阱, const Color& 普通) {
    if (distance(陷阱, 普通) >= kTrapContrast) return 陷阱;
    Color best = 陷阱;
    for (int i = 0; i < kTrapHues; ++i) {
        const Color c = ColorConversionHelper::HSBtoRGB(float(i) / float(kTrapHues), 1.0f, kPlateMax);
        if (distance(c, 普通) > distance(best, 普通)) best = c;
    }
    return best;
}
}  // namespace

void 主逻辑::随机颜色() {
    if (!m_背景板材质 || !m_普通层板材质 || !m_固定陷阱层板材质 || !m_移动陷阱层板材质 || !m_柱子材质) {
        log().error("随机颜色: the scene left a theme material unset on " + object().name());
        return;
    }
    Random& r = random();
    m_背景板材质->color = ColorConversionHelper::获取随机颜色(r, kBackdropMin, kBackdropMax);
    world().renderSettings().fogColor = m_背景板材质->color;
    m_普通层板材质->color = ColorConversionHelper::获取随机颜色(r, kPlateMin, kPlateMax);
    const Color 固定 = ColorConversionHelper::获取随机颜色(r, kPlateMin, kPlateMax);
    const Color 移动 = ColorConversionHelper::获取随机颜色(r, kPlateMin, kPlateMax);
    m_固定陷阱层板材质->color = 醒目陷阱色(固定, m_普通层板材质->color);
    m_移动陷阱层板材质->color = 醒目陷阱色(移动, m_普通层板材质->color);
    m_柱子材质->color = m_普通层板材质->color;
}
