/*
 * Opening starts the world's advertisement service and shows the panel; each frame then feeds the
 * service the time and hides the panel once the service is no longer open.
 */
#include "rewards/advert_screen.h"

#include <cmath>
#include <string>

#include "game/controller.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/services/rewarded_ad.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"

void 广告播放控制::onUpdate() {
    RewardedAd& ad = rewardedAdOf(world());
    ad.update(time().timeExact());
    if (!打开中()) return;
    if (!ad.isOpen()) {
        m_广告界面->hide(true);
        return;
    }
    // Rounded up: 2.1 seconds left shows 3.
    if (m_倒计时) m_倒计时->text = std::to_string(int(std::ceil(ad.secondsLeft(time().timeExact()))));
}

void 广告播放控制::打开() {
    if (!m_广告界面) {
        log().error("advertisement: " + object().name() + " has no screen; nothing plays");
        return;
    }
    rewardedAdOf(world()).open(time().timeExact(), [] {
        // The controller is looked up when the reward falls due, and without one nothing is paid.
        if (auto* g = 主逻辑::m_唯一实例.get()) g->广告看完处理();
    });
    m_广告界面->show(false);
}

void 广告播放控制::关闭() {
    rewardedAdOf(world()).close();
    if (m_广告界面) m_广告界面->hide(true);
}

bool 广告播放控制::打开中() const {
    return m_广告界面 && m_广告界面->isShown();
}
