/*
 * Steps adverts through two flags with no thread or clock: load sets loading, completeLoading
 * turns it into loaded, and show uses loaded up. The id is the index in adverts_, and an unknown
 * id is ignored by load and show.
 */
#include "platform/ads/ManualInterstitialAds.h"

#include "platform/core/Log.h"

namespace deepshaft
{
int ManualInterstitialAds::create(const std::string& adUnitId)
{
    adverts_.push_back({adUnitId});
    return static_cast<int>(adverts_.size()) - 1;
}

void ManualInterstitialAds::load(int ad, const AdRequest& /*request*/)
{
    if (ad < 0 || ad >= static_cast<int>(adverts_.size()))
        return;
    // Counts requests, not adverts: two loads before completeLoading add 2 here but give one
    // loaded advert.
    ++loadRequests_;
    adverts_[static_cast<std::size_t>(ad)].loading = true;
}

bool ManualInterstitialAds::isLoaded(int ad) const
{
    return ad >= 0 && ad < static_cast<int>(adverts_.size()) && adverts_[static_cast<std::size_t>(ad)].loaded;
}

void ManualInterstitialAds::show(int ad)
{
    if (!isLoaded(ad))
        return;
    Advert& advert = adverts_[static_cast<std::size_t>(ad)];
    advert.loaded = false;
    ++shown_;
    if (log_ != nullptr)
        log_->info("advert shown: " + advert.unitId);
    if (presenter_)
        presenter_(advert.unitId);
}

void ManualInterstitialAds::completeLoading()
{
    for (Advert& advert : adverts_)
        if (advert.loading)
        {
            advert.loading = false;
            advert.loaded = true;
        }
}
} // namespace deepshaft
