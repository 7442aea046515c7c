// The rewarded-advertisement stand-in pays once, only for an advertisement watched to its end.
#include <gtest/gtest.h>

#include "platform/services/rewarded_ad.h"

TEST(RewardedAd, PaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* what;
        double closeAt;  // game time the player closes it, or -1 to watch on
        int paid;
    };
    for (const auto& c :
         {Case{"watched", -1, 1}, Case{"closed a moment early", 4.9, 0}, Case{"closed at once", 0, 0}}) {
        RewardedAd ad;
        int paid = 0;
        ad.open(0, [&] { ++paid; });
        for (double t = 0; t <= 7.0; t += 0.1) {
            if (c.closeAt >= 0 && t >= c.closeAt && ad.isOpen()) ad.close();
            ad.update(t);
        }
        EXPECT_EQ(paid, c.paid) << c.what;
        EXPECT_FALSE(ad.isOpen()) << c.what;
    }
}

TEST(RewardedAd, CountsDownFiveSecondsAndIgnoresASecondOpen) {
    RewardedAd ad;
    int paid = 0;
    ad.open(10, [&] { ++paid; });
    ad.open(12, [&] { paid += 100; });  // already playing: this one does nothing
    EXPECT_DOUBLE_EQ(ad.secondsLeft(12), 3.0);
    ad.update(14.99);
    EXPECT_EQ(paid, 0);
    ad.update(15.0);
    EXPECT_EQ(paid, 1);
    ad.update(30.0);
    EXPECT_EQ(paid, 1) << "paid once";
}
