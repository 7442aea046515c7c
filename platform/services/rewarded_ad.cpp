/*
 * Times one advertisement at a time against the game time passed in, and pays from update(), so
 * nothing is paid unless that is called.
 */
#include "platform/services/rewarded_ad.h"

#include <algorithm>
#include <memory>

#include "platform/core/world.h"

void RewardedAd::open(double now, std::function<void()> onWatched) {
    if (m_open) return;
    m_open = true;
    m_endsAt = now + kSeconds;
    m_onWatched = std::move(onWatched);
}

void RewardedAd::close() {
    m_open = false;
    m_onWatched = nullptr;
}

void RewardedAd::update(double now) {
    if (!m_open || now < m_endsAt) return;
    // Taken out first because close() clears the handler. Closing before paying lets the handler
    // open another advertisement.
    auto pay = std::move(m_onWatched);
    close();
    if (pay) pay();
}

double RewardedAd::secondsLeft(double now) const {
    return m_open ? std::max(0.0, m_endsAt - now) : 0.0;
}

RewardedAd& rewardedAdOf(World& w) {
    if (auto* ad = w.service<RewardedAd>()) return *ad;
    return w.setService(std::make_unique<RewardedAd>());
}
