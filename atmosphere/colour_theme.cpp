// The random colour theme: a darker backdrop that the fog matches, bright plates, and a column in
// the normal plates' colour. Materials are shared, so every object drawn with one changes with it.
#include "atmosphere/color_conversion_helper.h"
#include "game/controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"

namespace {
constexpr float kBackdropMin = 0.5f, kBackdropMax = 0.9f;  // brightness band of backdrop and fog
constexpr float kPlateMin = 0.85f, kPlateMax = 1.0f;       // brightness band of the plates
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
    m_固定陷阱层板材质->color = ColorConversionHelper::获取随机颜色(r, kPlateMin, kPlateMax);
    m_移动陷阱层板材质->color = ColorConversionHelper::获取随机颜色(r, kPlateMin, kPlateMax);
    m_柱子材质->color = m_普通层板材质->color;
}
