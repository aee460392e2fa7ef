// Game time: the real frame time scaled by the global time scale. The game clock counts game-time
// seconds since start-up; it stands still while the scale is 0.
#pragma once
#include <cstdint>

namespace deepshaft
{
constexpr float kPhysicsStep = 0.02f;            // seconds of game time per physics step
constexpr float kMaxRealFrameTime = 1.0f / 3.0f; // longer real frames are cut to this

class GameTime
{
  public:
    // The scale set last holds for the next frame's time.
    void setTimeScale(float scale);
    float timeScale() const { return timeScale_; }

    // Game seconds since start-up.
    double clock() const { return clock_; }
    // The frame time in game time as read now: the fixed step inside physics steps, the frame's dt otherwise.
    float deltaTime() const { return inPhysicsStep_ ? kPhysicsStep : frameDelta_; }
    float frameDelta() const { return frameDelta_; }
    float realDelta() const { return realDelta_; }
    std::uint64_t frameIndex() const { return frameIndex_; }
    double realClock() const { return realClock_; }

    // Engine use.
    void beginFrame(float realSeconds);
    void setInPhysicsStep(bool inStep) { inPhysicsStep_ = inStep; }
    // Puts the clocks and the frame count back to a state recorded earlier, so a recorded run starts from it.
    void restore(double clock, double realClock, std::uint64_t frameIndex, float timeScale);

  private:
    float timeScale_ = 1.0f;
    double clock_ = 0.0;
    double realClock_ = 0.0;
    float frameDelta_ = 0.0f;
    float realDelta_ = 0.0f;
    std::uint64_t frameIndex_ = 0;
    bool inPhysicsStep_ = false;
};
} // namespace deepshaft
