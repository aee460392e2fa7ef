// Full-screen adverts between runs. The game creates an advert for an ad unit, asks for it to load with
// a default request, asks whether it has loaded and shows it; loading happens outside the frame loop.
#pragma once
#include <string>

namespace deepshaft
{
// A default advert request: no targeting, no extras.
struct AdRequest
{
};

class InterstitialAdService
{
  public:
    virtual ~InterstitialAdService() = default;
    // Returns the id of a new advert for this ad unit.
    virtual int create(const std::string& adUnitId) = 0;
    // Starts loading; completes later on the service's own time.
    virtual void load(int ad, const AdRequest& request) = 0;
    virtual bool isLoaded(int ad) const = 0;
    // Shows a loaded advert full screen; the advert must be loaded again before it can show again.
    virtual void show(int ad) = 0;
};

// The game's handle on one advert.
class InterstitialAd
{
  public:
    InterstitialAd() = default;
    InterstitialAd(InterstitialAdService* service, int id) : service_(service), id_(id) {}

    bool valid() const { return service_ != nullptr; }
    void load(const AdRequest& request) const
    {
        if (service_ != nullptr)
            service_->load(id_, request);
    }
    bool isLoaded() const { return service_ != nullptr && service_->isLoaded(id_); }
    void show() const
    {
        if (service_ != nullptr)
            service_->show(id_);
    }

  private:
    InterstitialAdService* service_ = nullptr;
    int id_ = 0;
};
} // namespace deepshaft
