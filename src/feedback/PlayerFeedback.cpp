/*
 * Compares the player's state with what was remembered last frame and responds to the changes. A
 * new jump, a landing or a death starts its sound and effect once, while the flash and the meter
 * pulse are worked out anew each frame. The order inside the frame step matters: the remembered
 * values are overwritten only after they have been compared. The cause of death is stored when it
 * happens and shown once the game flow reports the run over.
 */
#include "feedback/PlayerFeedback.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterMover.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "player/PlayerController.h"
#include "run/RunFlow.h"

#include <algorithm>
#include <cmath>

namespace deepshaft
{
namespace
{
constexpr float kFlashAlpha = 0.55f;   // the death flash starts at this opacity
constexpr float kFlashSeconds = 0.45f; // and is gone after this
// Radians a second fed to the sine, so one pulse takes 2π / 7, about 0.9 seconds.
constexpr float kPulsePerSecond = 7.0f;

Image* imageOf(SceneObject o)
{
    return o ? o.component<Image>() : nullptr;
}
} // namespace

const char* runEndText(RunEnd end)
{
    switch (end)
    {
    case RunEnd::Meter1:
        return "Out of green energy";
    case RunEnd::Meter2:
        return "Out of blue energy";
    case RunEnd::Meter3:
        return "Out of yellow energy";
    case RunEnd::Blade:
        return "Cut by a blade";
    case RunEnd::Fireball:
        return "Hit by a fireball";
    case RunEnd::None:
        break;
    }
    return "";
}

void PlayerFeedback::describe(ComponentSchema<PlayerFeedback>& schema)
{
    schema.field("landingDust", &PlayerFeedback::landingDust)
        .field("deathBurst", &PlayerFeedback::deathBurst)
        .field("screenFlash", &PlayerFeedback::screenFlash)
        .field("meterFills", &PlayerFeedback::meterFills)
        .field("causeText", &PlayerFeedback::causeText)
        .field("soundJump", &PlayerFeedback::soundJump)
        .field("soundLand", &PlayerFeedback::soundLand)
        .field("soundDeath", &PlayerFeedback::soundDeath)
        .field("soundLowMeter", &PlayerFeedback::soundLowMeter);
}

void PlayerFeedback::onStart()
{
    for (SceneObject fill : meterFills)
    {
        const Image* image = imageOf(fill);
        // A fill without an image adds white, so that the colours keep the same index as
        // meterFills.
        fillColours_.push_back(image != nullptr ? image->color : glm::vec4(1.0f));
    }
    if (Image* flash = imageOf(screenFlash))
        flash->color.a = 0.0f;
    // A jump already pending at the start is taken as sounded.
    if (const PlayerController* p = PlayerController::instance)
        jumpPending_ = p->movement.jump;
}

// Stays silent without a game flow, with the sound turned off or for an empty clip name.
void PlayerFeedback::play(const std::string& clip) const
{
    const RunFlow* game = RunFlow::registered();
    if (game != nullptr && game->soundIsOn() && !clip.empty())
        scene().system<AudioOutput>().playOnce(clip);
}

void PlayerFeedback::puff(SceneObject effect) const
{
    if (!effect)
        return;
    // The object is activated before the restart, and an effect still running begins again.
    effect.setActive(true);
    if (ParticleSystem* particles = effect.component<ParticleSystem>())
        particles->restart();
}

void PlayerFeedback::onFrame()
{
    const PlayerController* p = PlayerController::instance;
    const RunFlow* game = RunFlow::registered();
    if (p == nullptr || game == nullptr)
        return;
    const float dt = scene().time().deltaTime();
    const bool playing = game->GameStarted() && !game->GameOver();

    // 1. Jumps and landings of the living character.
    const bool dead = p->meters.health <= 0.0f || p->hazards.playerDiesByObstacle;
    const bool grounded = p->controller != nullptr && p->controller->isGrounded();
    if (playing && !dead)
    {
        if (p->movement.jump && !jumpPending_)
            play(soundJump);
        // airSeconds_ must be read before it is reset below, or no landing would ever qualify. A
        // drop of 0.3 s passes silently; one of 0.4 s raises dust.
        if (grounded && !grounded_ && airSeconds_ >= kLandingFall)
        {
            puff(landingDust);
            play(soundLand);
        }
    }
    // Kept up to date outside play as well, so a change made there is not mistaken for a new one
    // when play begins.
    jumpPending_ = p->movement.jump;
    airSeconds_ = grounded ? 0.0f : airSeconds_ + dt;
    grounded_ = grounded;

    // 2. The death: why, a burst and a red flash.
    if (dead && !dead_ && game->GameStarted())
    {
        // Taken only on the frame the character dies, so end_ holds that cause until the panel
        // shows it.
        end_ = p->hazards.runEnd;
        puff(deathBurst);
        flash_ = kFlashAlpha;
        play(soundDeath);
    }
    dead_ = dead;
    if (Image* flash = imageOf(screenFlash))
    {
        // The whole fade takes 0.45 s from 0.55: a frame of 0.045 s removes 0.055, so ten such
        // frames clear it.
        flash_ = std::max(0.0f, flash_ - dt * kFlashAlpha / kFlashSeconds);
        flash->color.a = flash_;
    }

    // 3. The game-over line.
    if (game->GameOver())
        if (Text* cause = causeText.get())
            cause->text = runEndText(end_);

    // Called outside play too, because that call puts the fills back to their own colours.
    watchMeters(playing && !dead);
}

void PlayerFeedback::watchMeters(bool playing)
{
    const PlayerController* p = PlayerController::instance;
    // The same order as meterFills: health first, then the three resources.
    const float values[4] = {p->meters.health, p->meters.level[0], p->meters.level[1], p->meters.level[2]};
    pulseClock_ += scene().time().deltaTime();
    const float pulse = 0.5f + 0.5f * std::sin(pulseClock_ * kPulsePerSecond);
    for (std::size_t k = 0; k < meterFills.size() && k < 4; ++k)
    {
        const bool low = playing && values[k] < kLowMeter;
        if (low && !warned_[k])
        {
            warned_[k] = true;
            play(soundLowMeter);
        }
        // The gap between the two limits stops a meter hovering near 25 from warning repeatedly:
        // after a warning at 24, a climb to 27 and a fall back stay silent, while reaching 30 arms
        // it again. The pulse already stops at 25.
        if (values[k] >= kRearmMeter)
            warned_[k] = false;
        if (Image* fill = imageOf(meterFills[k]))
        {
            const glm::vec4 base = fillColours_[k];
            // Moves at most 60% of the way to white and leaves the alpha alone.
            fill->color = low ? glm::vec4(glm::mix(glm::vec3(base), glm::vec3(1.0f), 0.6f * pulse), base.a) : base;
        }
    }
}
} // namespace deepshaft
