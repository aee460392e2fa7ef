#include "player/PlayerInputFeed.h"

#include "platform/ui/Joystick.h"

#include "player/FixedTouchField.h"

namespace deepshaft
{
void PlayerInputFeed::bind(const Joystick* stick, const FixedTouchField* lookField)
{
    stick_ = stick;
    lookField_ = lookField;
}

glm::vec2 PlayerInputFeed::move() const
{
    if (playback_)
        return playback_->move;
    if (stick_ != nullptr && stick_->held())
        return stick_->direction();
    // The keys stand in for a thumb, so they count only while there is a stick to hold.
    const bool stickShown = stick_ != nullptr && stick_->enabled() && stick_->object().activeInHierarchy();
    return stickShown ? keyAxes_ : glm::vec2(0.0f);
}

glm::vec2 PlayerInputFeed::look() const
{
    if (playback_)
        return playback_->look;
    return lookField_ != nullptr ? lookField_->TouchDist : glm::vec2(0.0f);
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
    frame_ = PlayerInput{};
    steeringRead_ = false;
}
} // namespace deepshaft
