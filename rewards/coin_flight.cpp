#include "rewards/coin_flight.h"

#include "game/controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

void 目标跟随2D::开始移动(SceneObject& 起点) {
    放到(起点.transform().position());
    object().setActive(true);
    m_到达目标 = false;
}

void 目标跟随2D::onUpdate() {
    if (m_到达目标) return;
    const Vec3 here = transform().position();
    const Vec3 target = m_目标->transform().position();
    const float d = glm::length(target - here);
    // A zero distance only happens with a speed of zero or less; it counts as there.
    if (d < 到达距离() || d == 0.0f) {
        放到(target);
        m_到达目标 = true;
        object().setActive(false);
        m_到达音效->play();
        return;
    }
    // The step is not cut at the target: a long frame can carry the coin past it and back.
    放到(here + (target - here) / d * m_移动速度 * time().deltaTime());
}

// The canvas draws a widget at its rect, so a coin under a rect-less (or centred) layer keeps its
// rect on its transform: the layer's local plane is the canvas, centred, in reference units.
void 目标跟随2D::放到(const Vec3& 世界位置) {
    transform().setPosition(世界位置);
    if (auto* r = object().getComponent<RectTransform>()) {
        const Vec3& p = transform().localPosition();
        r->anchoredPosition = {p.x, p.y};
    }
}

// Three coins on a diagonal from the start point, each 100 units further along +x and +y, flying
// from under the template's parent. With reduced motion they fly unseen: clear, so that nothing is
// drawn, yet on their way and arriving (with the sound) as ever.
void 主逻辑::播放金币飞过动画(SceneObject& 起点) {
    SceneObject* parent = m_目标跟随1->object().parent();
    for (const float o : {0.0f, 100.0f, 200.0f}) {
        目标跟随2D& coin = world().clone(*m_目标跟随1);
        coin.transform().setPosition(起点.transform().position() + Vec3(o, o, 0));
        coin.transform().setRotation(Quat(1, 0, 0, 0));
        coin.object().setParent(parent, true);
        coin.开始移动(coin.object());
        if (auto* picture = coin.object().getComponent<Image>(); picture && m_减少动效) picture->color.a = 0;
    }
}
