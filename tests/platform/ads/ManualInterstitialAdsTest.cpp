#include "platform/ads/ManualInterstitialAds.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace deepshaft::test
{
// Loads finish only when told; the presenter sees each advert that is really shown, once.
TEST(ManualInterstitialAds, PresentsOnlyLoadedAdvertsOncePerLoad)
{
    EngineLog log;
    ManualInterstitialAds ads(&log);
    std::vector<std::string> presented;
    ads.setPresenter([&](const std::string& unit) { presented.push_back(unit); });
    const int ad = ads.create("house-interstitial");

    ads.load(ad, AdRequest{});
    ads.show(ad); // still loading
    EXPECT_TRUE(presented.empty());

    ads.completeLoading();
    ads.show(ad);
    ads.show(ad); // shown once per load
    EXPECT_EQ(presented, std::vector<std::string>{"house-interstitial"});
    EXPECT_EQ(ads.shownCount(), 1);
    EXPECT_TRUE(log.contains("advert shown: house-interstitial"));

    ads.show(7); // unknown ids reach nobody
    EXPECT_EQ(presented.size(), 1u);
}
} // namespace deepshaft::test
