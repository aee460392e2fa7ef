/*
 * Watches the character's ground contact, remembers the highest point of each time in the air, and
 * on touchdown starts countdowns that pulse() turns into a squash and a view dip. onFrame() finds
 * the landing and scales the holder; onAfterFrame() then shifts the main camera's drawing. The
 * landing counts only grow, and Buzzes and LandingRing detect landings by comparing them with the
 * values they saw last.
 */
#include "feedback/LandingImpact.h"

#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterMover.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderState.h"

#include "player/PlayerController.h"
#include "run/RunFlow.h"

#include <algorithm>
#include <cmath>

namespace deepshaft
{
namespace
{
// 0 -> 1 -> 0 over the span: a quick press and an eased return.
float pulse(float left, float span)
{
    // A span of zero or less, or a finished countdown, means rest; this also keeps the division
    // below valid.
    if (!(span > 0.0f) || left <= 0.0f)
        return 0.0f;
    const float t = 1.0f - left / span; // 0 at the landing
    // Rises in a straight line over the first fifth, then falls along a curve: 0.5 at t = 0.1, 1
    // at 0.2, 0.75 at 0.6 and 0 at 1.
    return t < 0.2f ? t / 0.2f : 1.0f - (t - 0.2f) / 0.8f * (t - 0.2f) / 0.8f;
}
} // namespace

void LandingImpact::describe(ComponentSchema<LandingImpact>& schema)
{
    schema.field("holder", &LandingImpact::holder)
        .field("hardDrop", &LandingImpact::hardDrop)
        .field("softSquash", &LandingImpact::softSquash)
        .field("hardSquash", &LandingImpact::hardSquash)
        .field("squashSeconds", &LandingImpact::squashSeconds)
        .field("dipDepth", &LandingImpact::dipDepth)
        .field("dipSeconds", &LandingImpact::dipSeconds);
}

void LandingImpact::onStart()
{
    // Later frames scale from this stored value, so squashes don't build up on one another.
    if (holder)
        restScale_ = holder.transform().localScale();
}

float LandingImpact::squashNow() const
{
    return squashDepth_ * pulse(squashLeft_, squashSeconds);
}

float LandingImpact::dipNow() const
{
    return dipDepth * pulse(dipLeft_, dipSeconds);
}

void LandingImpact::onFrame()
{
    const PlayerController* player = PlayerController::instance;
    const RunFlow* game = RunFlow::registered();
    if (player == nullptr || player->controller == nullptr || game == nullptr)
        return;
    const float dt = scene().time().frameDelta();
    // Counted down before the landing test, so a new landing keeps its full span.
    squashLeft_ = std::max(0.0f, squashLeft_ - dt);
    dipLeft_ = std::max(0.0f, dipLeft_ - dt);

    const bool grounded = player->controller->isGrounded();
    const float height = player->object().transform().worldPosition().y;
    // Taking off restarts the peak, so an earlier, higher fall doesn't count.
    if (grounded_ && !grounded)
        peak_ = height;
    if (!grounded)
        peak_ = std::max(peak_, height);
    // A landing in play: from the air onto the ground.
    if (grounded && !grounded_ && game->GameStarted() && !game->GameOver())
    {
        ++landings_;
        // From a peak of 20 with the default 12, landing at 6 is hard and landing at 10 is soft.
        const bool hard = peak_ - height >= hardDrop;
        squashDepth_ = hard ? hardSquash : softSquash;
        squashLeft_ = squashSeconds;
        if (hard)
        {
            ++hardLandings_;
            dipLeft_ = dipSeconds;
        }
    }
    // Stored outside the landing test, so a touchdown before the run starts isn't counted later.
    grounded_ = grounded;

    if (holder)
    {
        // The sides widen by half of what the height loses: 0.24 gives 0.76 of the height and 1.12
        // of the width.
        const float s = std::clamp(squashNow(), 0.0f, 0.6f);
        holder.transform().setLocalScale(restScale_ * glm::vec3(1.0f + 0.5f * s, 1.0f - s, 1.0f + 0.5f * s));
    }
}

void LandingImpact::onAfterFrame()
{
    // Written at rest too, which brings the view back after a dip.
    if (Camera* camera = scene().system<SceneRenderState>().mainCamera())
        camera->drawnShift = glm::vec3(0.0f, -dipNow(), 0.0f);
}
} // namespace deepshaft
