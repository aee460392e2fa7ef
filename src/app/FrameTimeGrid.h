// The window's and the page's real frame times, put on a grid of 1/960 s before the game sees them. A display's
// frame times jitter by a fraction of a millisecond; on the grid a steady 60, 120 or 144 Hz gives long runs of
// one value, which is what keeps a recording small. The part cut off is carried into the next frame, so the game
// clock never drifts from the real one by more than half a step.
#pragma once
#include <algorithm>
#include <cmath>

namespace deepshaft
{
class FrameTimeGrid
{
  public:
    static constexpr double kStepsPerSecond = 960.0;

    float next(double realSeconds)
    {
        if (!std::isfinite(realSeconds) || realSeconds < 0.0)
            realSeconds = 0.0;
        const double wanted = realSeconds + carried_;
        const double steps = std::max(1.0, std::round(wanted * kStepsPerSecond));
        carried_ = wanted - steps / kStepsPerSecond;
        // A long stall is not carried on for frames: the game cuts long frames anyway.
        if (carried_ < -0.1 || carried_ > 0.1)
            carried_ = 0.0;
        return static_cast<float>(steps) / static_cast<float>(kStepsPerSecond);
    }

  private:
    double carried_ = 0.0;
};
} // namespace deepshaft
