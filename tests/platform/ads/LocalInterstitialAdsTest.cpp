/*
 * Follows a locally made advert through its life: created, loaded on a worker thread after a delay
 * in seconds, shown once through the presenter, then in need of another load. The tests wait for
 * the worker by polling, with a short delay to keep them quick. Ids that were never created must
 * do nothing, and destroying the object must cut a running load short.
 */
#include "platform/ads/LocalInterstitialAds.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace deepshaft::test
{
namespace
{
// Waits for the background load; the bound is generous so a busy machine never fails the test.
bool waitUntilLoaded(const LocalInterstitialAds& ads, int ad)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ads.isLoaded(ad) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Asks once more, so a load that finishes just as the time runs out still counts.
    return ads.isLoaded(ad);
}
} // namespace

TEST(LocalInterstitialAds, LoadsInTheBackgroundShowsOnceAndNeedsANewLoad)
{
    EngineLog log;
    LocalInterstitialAds ads(log, 0.01f);
    std::string presented;
    ads.setPresenter([&](const std::string& unit) { presented = unit; });
    const int ad = ads.create("house-interstitial");
    EXPECT_FALSE(ads.isLoaded(ad));
    ads.show(ad); // not loaded: nothing happens
    EXPECT_EQ(ads.shownCount(), 0);

    ads.load(ad, AdRequest{});
    ASSERT_TRUE(waitUntilLoaded(ads, ad));
    ads.show(ad);
    EXPECT_EQ(ads.shownCount(), 1);
    EXPECT_EQ(presented, "house-interstitial");
    EXPECT_TRUE(log.contains("advert shown: house-interstitial"));
    EXPECT_FALSE(ads.isLoaded(ad)) << "a shown advert must load again";
    ads.show(ad);
    EXPECT_EQ(ads.shownCount(), 1);

    ads.load(ad, AdRequest{});
    EXPECT_TRUE(waitUntilLoaded(ads, ad));
}

TEST(LocalInterstitialAds, UnknownAdvertIdsAreIgnored)
{
    EngineLog log;
    LocalInterstitialAds ads(log, 0.01f);
    ads.load(3, AdRequest{});
    EXPECT_FALSE(ads.isLoaded(3));
    EXPECT_FALSE(ads.isLoaded(-1));
    ads.show(-1);
    EXPECT_EQ(ads.shownCount(), 0);
}

TEST(LocalInterstitialAds, ClosingWhileLoadingDoesNotWaitForTheLoad)
{
    EngineLog log;
    // Held by pointer so that its destruction can be timed on its own.
    auto ads = std::make_unique<LocalInterstitialAds>(log, 3600.0f);
    ads->load(ads->create("slow"), AdRequest{});
    const auto start = std::chrono::steady_clock::now();
    ads.reset(); // joins the worker, which stops at once instead of sleeping out its hour
    // The bound only has to lie far below the 3600 seconds of the load, so a slow machine still
    // passes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}
} // namespace deepshaft::test
