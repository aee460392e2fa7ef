// The full-screen house advert of the windowed game. The advert service hands it an advert to show; it
// covers the whole screen until the next tap (or key press), and while it shows, presses go to it, not
// to the game underneath.
#pragma once
#include "platform/core/PointerInput.h"
#include "platform/render/RenderFrame.h"

#include <string>
#include <vector>

namespace deepshaft
{
class HouseAdvertOverlay
{
  public:
    // Shows the advert of this ad unit.
    void present(const std::string& adUnitId);
    bool shown() const { return shown_; }
    const std::string& adUnitId() const { return unitId_; }

    // Takes this frame's pointer changes and leaves those meant for the game: while the advert shows,
    // presses are the advert's and a completed tap closes it; their moves and releases stay with it too.
    void filter(std::vector<PointerInput>& pointers);
    // A key pressed while the advert shows closes it; true when the key was the advert's.
    bool keyPressed();

    // Draws the advert over everything already in the frame.
    void addTo(RenderFrame& frame) const;

  private:
    bool shown_ = false;
    std::string unitId_;
    std::vector<int> held_; // pointers pressed on the advert, not yet released
};
} // namespace deepshaft
