// An advert service whose loading completes only when told to: tests decide exactly when an advert
// is ready, and the headless runner completes loads at the end of each frame so runs repeat exactly.
#pragma once
#include "platform/ads/InterstitialAdService.h"

#include <functional>
#include <string>
#include <vector>

namespace deepshaft
{
class EngineLog;

class ManualInterstitialAds final : public InterstitialAdService
{
  public:
    using Presenter = std::function<void(const std::string& adUnitId)>;

    explicit ManualInterstitialAds(EngineLog* log = nullptr) : log_(log) {}
    // Who draws a shown advert (the page draws it full screen); none by default.
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

    int create(const std::string& adUnitId) override;
    void load(int ad, const AdRequest& request) override;
    bool isLoaded(int ad) const override;
    void show(int ad) override;

    // Completes every load that has been asked for.
    void completeLoading();
    int loadRequests() const { return loadRequests_; }
    int shownCount() const { return shown_; }
    const std::string& unitId(int ad) const { return adverts_.at(static_cast<std::size_t>(ad)).unitId; }

  private:
    struct Advert
    {
        std::string unitId;
        bool loading = false;
        bool loaded = false;
    };
    EngineLog* log_;
    Presenter presenter_;
    std::vector<Advert> adverts_;
    int loadRequests_ = 0;
    int shown_ = 0;
};
} // namespace deepshaft
