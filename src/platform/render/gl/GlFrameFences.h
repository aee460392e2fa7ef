// Keeps the CPU at most a fixed number of frames ahead of the GPU (or of a software rasteriser).
// Without it nothing stops the main thread from queueing frame after frame: the driver then holds
// every queued frame's buffers, memory grows with the backlog and input lags ever further behind.
// One fence goes in after each frame's commands; before a new frame the fence from kFramesInFlight
// frames back must have signalled.
#pragma once
#include <GLES3/gl3.h>

#include <array>
#include <cstddef>

namespace deepshaft
{
class GlFrameFences
{
  public:
    static constexpr std::size_t kFramesInFlight = 2;

    GlFrameFences() = default;
    ~GlFrameFences();
    GlFrameFences(const GlFrameFences&) = delete;
    GlFrameFences& operator=(const GlFrameFences&) = delete;

    // Blocks until the frame kFramesInFlight frames back has finished; call before a frame's commands.
    void waitForFrameSlot();
    // Marks the end of this frame's commands.
    void endFrame();

  private:
    std::array<GLsync, kFramesInFlight> fences_{};
    std::size_t next_ = 0; // the slot of the next frame, holding the fence of kFramesInFlight frames back
};
} // namespace deepshaft
