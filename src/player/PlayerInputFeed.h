// Where the character's input comes from. The movement rules and the follow camera read their input
// here and nowhere else: the on-screen stick and the touch-look field, the keyboard's stick keys, or a
// recorded input played back in their place.
//
// The steering axes are read afresh at every test of the rules, so a control that is hidden or lets go
// part-way through a frame is seen at once. Once a frame, after the player's frame step, the frame's
// input goes to the recorder, if one is set: the axes as the rules' first steering test read them, the
// jump if one was pressed, and the look drag.
#pragma once
#include "platform/core/Ref.h"

#include "run/PlayerInput.h"

#include <functional>
#include <optional>

namespace deepshaft
{
class FixedTouchField;
class Joystick;

class PlayerInputFeed
{
  public:
    using Recorder = std::function<void(const PlayerInput&)>;

    // The on-screen controls the input comes from (either may be none, or go with its object).
    void bind(Ref<Joystick> stick, Ref<FixedTouchField> lookField);

    // --- Sources beside the on-screen controls
    // The keyboard's stick: each axis -1 to 1 while keys are held, zero when none is. Like a thumb on the
    // stick, the keys steer only while the stick control is shown and a finger is not already holding it.
    void setKeyAxes(glm::vec2 axes) { keyAxes_ = axes; }
    // A recorded frame played back: while set, the rules read its axes and look drag instead of the
    // controls'. Its jump is pressed by whoever plays it back, through the player's PressJump.
    void setPlayback(std::optional<PlayerInput> frame) { playback_ = frame; }
    void setRecorder(Recorder recorder) { recorder_ = std::move(recorder); }

    // --- What the rules read
    glm::vec2 move() const;
    glm::vec2 look() const;

    // --- The player's own calls
    // The rules' jump ran this frame (from the on-screen button, a key or a played-back frame).
    void noteJump() { frame_.jump = true; }
    // The first steering read of a frame is the frame's recorded axes.
    void noteSteeringRead(glm::vec2 axes);
    // End of the player's frame: the frame goes to the recorder, and the next one starts empty.
    void finishFrame();
    // The frame so far: axes of its first steering read, whether a jump ran, the look drag once known.
    const PlayerInput& frame() const { return frame_; }

  private:
    Ref<Joystick> stick_;
    Ref<FixedTouchField> lookField_;
    glm::vec2 keyAxes_{0.0f};
    std::optional<PlayerInput> playback_;
    Recorder recorder_;
    PlayerInput frame_;
    bool steeringRead_ = false;
};
} // namespace deepshaft
