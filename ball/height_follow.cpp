/*
 * Looks the marker up by name until one is found, then copies its height; without one, nothing
 * moves.
 */
#include "ball/height_follow.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

void 高度跟随::onUpdate() {
    if (!m_目标) m_目标 = world().find(m_目标名称);
    SceneObject* target = m_目标.get();
    if (!target) return;
    const Vec3 p = transform().position();
    transform().setPosition(Vec3(p.x, target->transform().position().y + m_高度偏移, p.z));
}
