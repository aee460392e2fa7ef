/*
 * Advances the real clock by each frame's capped time and the game clock by that time scaled.
 */
#include "platform/core/GameTime.h"

#include <algorithm>
#include <cmath>

namespace deepshaft
{
void GameTime::setTimeScale(float scale)
{
    timeScale_ = std::isfinite(scale) ? std::max(0.0f, scale) : 0.0f;
}

void GameTime::restore(double clock, double realClock, std::uint64_t frameIndex, float timeScale)
{
    // The frame deltas keep their old values until the next beginFrame.
    clock_ = clock;
    realClock_ = realClock;
    frameIndex_ = frameIndex;
    setTimeScale(timeScale);
}

void GameTime::beginFrame(float realSeconds)
{
    if (!std::isfinite(realSeconds) || realSeconds < 0.0f)
        realSeconds = 0.0f;
    // At scale 0.5, a 2 s hitch adds 1/6 s of game time.
    realDelta_ = std::min(realSeconds, kMaxRealFrameTime);
    frameDelta_ = realDelta_ * timeScale_;
    clock_ += frameDelta_;
    realClock_ += realDelta_;
    ++frameIndex_;
}
} // namespace deepshaft
