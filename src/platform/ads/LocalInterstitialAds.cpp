/*
 * Runs each load request as its own worker thread that waits out the delay and then sets the
 * advert's loaded flag. The game polls that flag through isLoaded, and show clears it before
 * logging and presenting. An id is an index into adverts_, which only grows, so ids stay valid.
 */
#include "platform/ads/LocalInterstitialAds.h"

#include "platform/core/Log.h"

#include <chrono>

namespace deepshaft
{
LocalInterstitialAds::LocalInterstitialAds(EngineLog& log, float loadSeconds) : log_(log), loadSeconds_(loadSeconds) {}

LocalInterstitialAds::~LocalInterstitialAds()
{
    // Set before joining, so a waiting worker quits at its next wake-up instead of sitting out the
    // delay.
    stopping_ = true;
    std::lock_guard<std::mutex> lock(loadersMutex_);
    for (std::thread& t : loaders_)
        t.join();
}

int LocalInterstitialAds::create(const std::string& adUnitId)
{
    // Held by pointer because workers keep the advert's address while adverts_ may reallocate.
    auto advert = std::make_unique<Advert>();
    advert->unitId = adUnitId;
    adverts_.push_back(std::move(advert));
    return static_cast<int>(adverts_.size()) - 1;
}

void LocalInterstitialAds::load(int ad, const AdRequest& /*request*/)
{
    if (ad < 0 || ad >= static_cast<int>(adverts_.size()))
        return;
    Advert* advert = adverts_[static_cast<std::size_t>(ad)].get();
    const unsigned generation = ++advert->generation;
    const float delay = loadSeconds_;
    std::lock_guard<std::mutex> lock(loadersMutex_);
    loaders_.emplace_back(
        [this, advert, generation, delay]
        {
            // Sleep in short slices so closing the game never waits for a slow load.
            const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(delay);
            while (!stopping_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // After two quick loads the first worker holds 1 while the advert is at 2, so it
            // leaves the flag to the second.
            if (!stopping_ && advert->generation == generation)
                advert->loaded = true;
        });
}

bool LocalInterstitialAds::isLoaded(int ad) const
{
    return ad >= 0 && ad < static_cast<int>(adverts_.size()) && adverts_[static_cast<std::size_t>(ad)]->loaded;
}

void LocalInterstitialAds::show(int ad)
{
    if (!isLoaded(ad))
        return;
    Advert& advert = *adverts_[static_cast<std::size_t>(ad)];
    advert.loaded = false;
    ++shown_;
    log_.info("advert shown: " + advert.unitId);
    if (presenter_)
        presenter_(advert.unitId);
}
} // namespace deepshaft
