// The controls drawn over a watched replay: a "Replay" tag with the run's depth, a bar of how much of the run has
// played, and the buttons 1x, 2x, 4x, "Skip to end" and "Back". Every pointer is the overlay's while it shows:
// the watched scene takes no touches, so nothing pressed reaches its rules. A tap (press and release on the same
// button) is the button's.
#pragma once
#include "platform/core/PointerInput.h"
#include "platform/render/RenderFrame.h"

#include <optional>
#include <string>
#include <vector>

namespace deepshaft
{
enum class WatchAction
{
    Speed1,
    Speed2,
    Speed4,
    SkipToEnd,
    Back
};

// What the overlay shows of the watch.
struct WatchShown
{
    int speed = 1;
    bool skipping = false;
    bool ended = false;
    float depthKm = 0.0f;         // reached so far
    float recordedDepthKm = 0.0f; // the whole run's
    double playedSeconds = 0.0;
    double recordedSeconds = 0.0;
};

class WatchOverlay
{
  public:
    // The screen in pixels; pointers are given with the origin at its lower left.
    void setScreen(int width, int height);
    // Takes every pointer change; the actions of the taps that completed, in order.
    std::vector<WatchAction> take(const std::vector<PointerInput>& pointers);
    // Draws the overlay over everything already in the frame.
    void addTo(RenderFrame& frame, const WatchShown& shown) const;

    struct Button
    {
        WatchAction action;
        const char* label;
        glm::vec2 min; // top-left pixels
        glm::vec2 max;
    };
    // Where the buttons are on the screen set last.
    std::vector<Button> buttons() const;

  private:
    std::optional<WatchAction> buttonAt(glm::vec2 lowerLeftPixels) const;
    float unit() const;

    int width_ = 1280;
    int height_ = 720;
    struct Held
    {
        int pointerId;
        std::optional<WatchAction> on; // the button pressed, if the press fell on one
    };
    std::vector<Held> held_;
};
} // namespace deepshaft
