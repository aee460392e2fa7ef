// The house advert service's pacing: it stands in front of the service that loads and shows adverts and
// reports an advert loaded only when a player would not mind one. Never before the player's third game
// over since the game started, and at most once per three minutes of play. The game's own calls stay as
// they are; it asks whether an advert is loaded and, told no, shows nothing.
#pragma once
#include "platform/ads/InterstitialAdService.h"

#include <functional>

namespace deepshaft
{
class PacedInterstitialAds final : public InterstitialAdService
{
  public:
    struct Pace
    {
        double secondsBetween = 180.0; // of play, from one advert shown to the next
        int gameOversFirst = 3;        // game overs since start before the first advert
    };

    PacedInterstitialAds(InterstitialAdService& inner, Pace pace);
    explicit PacedInterstitialAds(InterstitialAdService& inner) : PacedInterstitialAds(inner, Pace{}) {}

    // Whether a run has ended and its game-over panel is up; read at each question, so the game over
    // that asks for an advert already counts.
    void setGameOverProbe(std::function<bool()> probe) { probe_ = std::move(probe); }
    // Seconds of play since the last call.
    void addPlayTime(double seconds);
    // Looks at the probe; a game over newly begun counts one.
    void watchGameOver() const;

    int create(const std::string& adUnitId) override { return inner_.create(adUnitId); }
    void load(int ad, const AdRequest& request) override { inner_.load(ad, request); }
    bool isLoaded(int ad) const override;
    void show(int ad) override;

    int gameOvers() const { return gameOvers_; }
    double playSeconds() const { return playSeconds_; }

  private:
    bool allowed() const;

    InterstitialAdService& inner_;
    Pace pace_;
    std::function<bool()> probe_;
    mutable bool wasOver_ = false;
    mutable int gameOvers_ = 0;
    double playSeconds_ = 0.0;
    double lastShownAt_ = 0.0;
    bool shownAny_ = false;
};
} // namespace deepshaft
