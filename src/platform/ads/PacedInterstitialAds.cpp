/*
 * Wraps another advert service and reports an advert as loaded only once enough game-overs were
 * seen and enough play time has passed since the last one shown.
 */
#include "platform/ads/PacedInterstitialAds.h"

#include <cmath>

namespace deepshaft
{
PacedInterstitialAds::PacedInterstitialAds(InterstitialAdService& inner, Pace pace) : inner_(inner), pace_(pace) {}

void PacedInterstitialAds::addPlayTime(double seconds)
{
    if (std::isfinite(seconds) && seconds > 0.0)
        playSeconds_ += seconds;
}

void PacedInterstitialAds::watchGameOver() const
{
    const bool over = probe_ && probe_();
    // Only the change to over counts, so repeated calls during one game-over add one.
    if (over && !wasOver_)
        ++gameOvers_;
    wasOver_ = over;
}

bool PacedInterstitialAds::allowed() const
{
    watchGameOver();
    if (gameOvers_ < pace_.gameOversFirst)
        return false;
    // The first advert needs no wait; the gap is measured in play time, not clock time.
    return !shownAny_ || playSeconds_ - lastShownAt_ >= pace_.secondsBetween;
}

bool PacedInterstitialAds::isLoaded(int ad) const
{
    return allowed() && inner_.isLoaded(ad);
}

void PacedInterstitialAds::show(int ad)
{
    if (!isLoaded(ad))
        return;
    inner_.show(ad);
    shownAny_ = true;
    lastShownAt_ = playSeconds_;
}
} // namespace deepshaft
