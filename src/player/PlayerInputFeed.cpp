/*
 * Serves each input read from one source, playback ahead of the on-screen controls and keys, and
 * gathers a frame's input until finishFrame hands it over.
 */
#include "player/PlayerInputFeed.h"

#include "platform/ui/Joystick.h"

#include "player/FixedTouchField.h"

namespace deepshaft
{
void PlayerInputFeed::bind(Ref<Joystick> stick, Ref<FixedTouchField> lookField)
{
    stick_ = stick;
    lookField_ = lookField;
}

glm::vec2 PlayerInputFeed::move() const
{
    if (playback_)
        return playback_->move;
    const Joystick* stick = stick_.get();
    // A held stick wins even when centred, so the keys cannot add to it.
    if (stick != nullptr && stick->held())
        return stick->direction();
    // The keys stand in for a thumb, so they count only while there is a stick to hold.
    const bool stickShown = stick != nullptr && stick->enabled() && stick->object().activeInHierarchy();
    return stickShown ? keyAxes_ : glm::vec2(0.0f);
}

glm::vec2 PlayerInputFeed::look() const
{
    if (playback_)
        return playback_->look;
    const FixedTouchField* field = lookField_.get();
    return field != nullptr ? field->TouchDist : glm::vec2(0.0f);
}

void PlayerInputFeed::noteSteeringRead(glm::vec2 axes)
{
    if (steeringRead_)
        return;
    steeringRead_ = true;
    frame_.move = axes;
}

void PlayerInputFeed::finishFrame()
{
    frame_.look = look();
    if (recorder_)
        recorder_(frame_);
    // The recorder receives this frame by reference, so it is cleared only afterwards.
    frame_ = PlayerInput{};
    // Left set, this would keep the next frame's recorded axes at zero.
    steeringRead_ = false;
}
} // namespace deepshaft
