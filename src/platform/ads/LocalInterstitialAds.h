// House adverts: loading runs on a worker thread and completes after a set delay; showing hands the
// advert to a presenter (the window draws it full screen) and logs it.
#pragma once
#include "platform/ads/InterstitialAdService.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace deepshaft
{
class EngineLog;

class LocalInterstitialAds final : public InterstitialAdService
{
  public:
    using Presenter = std::function<void(const std::string& adUnitId)>;

    LocalInterstitialAds(EngineLog& log, float loadSeconds = 1.0f);
    ~LocalInterstitialAds() override;

    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    int create(const std::string& adUnitId) override;
    void load(int ad, const AdRequest& request) override;
    bool isLoaded(int ad) const override;
    void show(int ad) override;
    int shownCount() const { return shown_; }

  private:
    struct Advert
    {
        std::string unitId;
        std::atomic<bool> loaded{false};
        std::atomic<unsigned> generation{0}; // a newer request replaces a load still running
    };

    EngineLog& log_;
    float loadSeconds_;
    Presenter presenter_;
    std::vector<std::unique_ptr<Advert>> adverts_;
    std::vector<std::thread> loaders_;
    std::mutex loadersMutex_;
    std::atomic<bool> stopping_{false};
    int shown_ = 0;
};
} // namespace deepshaft
