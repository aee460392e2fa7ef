#include "platform/ads/PacedInterstitialAds.h"

#include "platform/ads/ManualInterstitialAds.h"

#include <gtest/gtest.h>

#include <limits>

namespace deepshaft
{
namespace
{
// The house pacing in front of adverts that load when told, with a game-over flag the test sets.
struct PacedAdverts
{
    PacedAdverts()
    {
        paced.setGameOverProbe([this] { return over; });
        ad = paced.create("house-interstitial");
        reload();
    }
    void reload()
    {
        paced.load(ad, {});
        inner.completeLoading();
    }
    // A run ends (the panel goes up) and the next one begins.
    void gameOver()
    {
        over = true;
        paced.watchGameOver();
        over = false;
        paced.watchGameOver();
    }

    ManualInterstitialAds inner;
    PacedInterstitialAds paced{inner};
    bool over = false;
    int ad = 0;
};

TEST(PacedInterstitialAds, NoneBeforeTheThirdGameOverThenOnePerThreeMinutesOfPlay)
{
    PacedAdverts a;
    a.paced.addPlayTime(600.0);
    // Loaded underneath, but two game overs are not enough, for a pause or a death alike.
    a.gameOver();
    a.gameOver();
    EXPECT_TRUE(a.inner.isLoaded(a.ad));
    EXPECT_FALSE(a.paced.isLoaded(a.ad));
    a.paced.show(a.ad);
    EXPECT_EQ(a.inner.shownCount(), 0);

    // The third game over counts as it asks: its own death call may show one.
    a.over = true;
    EXPECT_TRUE(a.paced.isLoaded(a.ad));
    a.paced.show(a.ad);
    EXPECT_EQ(a.inner.shownCount(), 1);
    EXPECT_EQ(a.paced.gameOvers(), 3);
    a.over = false;

    // The next loads are ready underneath but held back until three minutes of play have passed.
    a.reload();
    a.paced.addPlayTime(179.5);
    a.gameOver();
    EXPECT_FALSE(a.paced.isLoaded(a.ad));
    a.paced.show(a.ad);
    EXPECT_EQ(a.inner.shownCount(), 1);
    a.paced.addPlayTime(0.5);
    EXPECT_TRUE(a.paced.isLoaded(a.ad));
    a.paced.show(a.ad);
    EXPECT_EQ(a.inner.shownCount(), 2);
    // Shown, it is not loaded again until a new request completes.
    EXPECT_FALSE(a.paced.isLoaded(a.ad));
}

TEST(PacedInterstitialAds, AGameOverHeldForManyQuestionsCountsOnce)
{
    PacedAdverts a;
    a.over = true;
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(a.paced.isLoaded(a.ad));
    EXPECT_EQ(a.paced.gameOvers(), 1);
}

TEST(PacedInterstitialAds, PlayTimeIgnoresNonsense)
{
    PacedAdverts a;
    for (double bad : {-5.0, 0.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        a.paced.addPlayTime(bad);
    EXPECT_EQ(a.paced.playSeconds(), 0.0);
    a.paced.addPlayTime(2.5);
    EXPECT_EQ(a.paced.playSeconds(), 2.5);
}

TEST(PacedInterstitialAds, AllowedButStillLoadingIsNotLoaded)
{
    ManualInterstitialAds inner;
    PacedInterstitialAds paced(inner, {0.0, 0});
    const int ad = paced.create("house-interstitial");
    paced.load(ad, {});
    EXPECT_FALSE(paced.isLoaded(ad));
    inner.completeLoading();
    EXPECT_TRUE(paced.isLoaded(ad));
}
} // namespace
} // namespace deepshaft
