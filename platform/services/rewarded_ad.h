// platform/services/rewarded_ad.h
// The rewarded-advertisement service. This build has no advertising network, so a stand-in plays
// the part: an advertisement "plays" for five seconds of game time; watched to the end it pays
// (calls the game's handler once), closed early it pays nothing. The screen that shows it is the
// scene's; it asks the service how long is left and whether it is still open.
#pragma once

#include <functional>

class World;

class RewardedAd {
public:
    static constexpr double kSeconds = 5.0;  // how long an advertisement plays

    // Starts one; an advertisement already playing is left to play and this call does nothing.
    void open(double now, std::function<void()> onWatched);
    // The player closes it: nothing is paid.
    void close();
    // Pays and closes once the advertisement has played to its end.
    void update(double now);
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] double secondsLeft(double now) const;

private:
    bool m_open = false;
    double m_endsAt = 0;  // game time the advertisement is over
    std::function<void()> m_onWatched;
};

// The World's advertisement service, installed on first use.
RewardedAd& rewardedAdOf(World& w);
