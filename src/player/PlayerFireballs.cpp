// The fireball attack and slow motion: the first stage of the frame step (the aim follows the decoy), the aim point,
// the launches from deep charging zones with their one-time announcement, and the slow-motion routine.
#include "platform/audio/AudioSource.h"
#include "platform/core/Assert.h"
#include "platform/core/Scene.h"

#include "player/PlayerController.h"
#include "run/RunFlow.h"

#include <glm/gtc/quaternion.hpp>

namespace deepshaft
{
namespace
{
// World height below which entering each pad's charging zone launches a fireball (pads 1, 2, 3).
constexpr float kLaunchBelow[3] = {-1800.0f, -3600.0f, -5000.0f};

constexpr float kLaunchDelay = 0.2f;        // seconds of game time from the contact to the launch
constexpr float kFireballBannerTime = 1.9f; // seconds of game time the announcement stays up
constexpr float kAnnounceSoundGuard = 0.2f; // seconds of game time before another announcement sound may play
constexpr float kSlowMotionTime = 0.5f;     // seconds of game time of slow motion after a jump
} // namespace

// --- Aim

// Stage 1: in decoy mode the aim sits on the object the character left, wherever it moves, in every state
// of the game.
void PlayerController::followDecoy()
{
    if (!hazards.isSwitchedToDecoy || !hazards.decoyTarget.alive())
        return;
    hazards.fireballTargetPos = hazards.decoyTarget.transform().worldPosition();
}

// Touching a charging zone or an obstacle puts the aim on the character and leaves decoy mode.
void PlayerController::aimAtCharacter()
{
    hazards.isSwitchedToDecoy = false;
    hazards.fireballTargetPos = position();
}

// Leaving a charging zone or an obstacle leaves it behind as the decoy.
void PlayerController::switchToDecoy(SceneObject volume)
{
    hazards.decoyTarget = volume;
    hazards.isSwitchedToDecoy = true;
}

// --- Launches

// Entering a charging zone deep enough launches a fireball; the first pad's zone also announces the attack
// until the first fireball is out. There is no cooldown: every such contact launches one.
void PlayerController::launchFromChargingZone(int pad)
{
    DS_ASSERT(pad >= 1 && pad <= 3, "pads are numbered 1 to 3");
    if (!(position().y < kLaunchBelow[pad - 1]))
        return;

    spawnFireball();
    if (pad == 1 && !announcements.fireballsAnnounced)
    {
        delayAnnounceFireball();
        delayFbAnnouncekSound();
    }
}

// A fireball leaves a random launch point 0.2 s after the contact.
TimedRoutine PlayerController::spawnFireball()
{
    co_await waitSeconds(kLaunchDelay);

    // The scene must give at least one launch point; without one nothing is launched.
    if (hazards.missileSpawnPos.empty())
        co_return;
    hazards.objectIndex = scene().random().range(0, static_cast<int>(hazards.missileSpawnPos.size()));
    const glm::vec3 from =
        hazards.missileSpawnPos[static_cast<std::size_t>(hazards.objectIndex)].transform().worldPosition();
    scene().instantiate(hazards.fireballPrefab, from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    announcements.fireballsAnnounced = true;
}

TimedRoutine PlayerController::delayAnnounceFireball()
{
    announcements.announceFireball.setActive(true);
    co_await waitSeconds(kFireballBannerTime);
    announcements.announceFireball.setActive(false);
}

// The announcement sound plays once for contacts close together, and only with sound on.
TimedRoutine PlayerController::delayFbAnnouncekSound()
{
    playOnce(announcements.soundFireballAnnounce, announcements.soundFireballAnnouncePlayed);
    co_await waitSeconds(kAnnounceSoundGuard);
    announcements.soundFireballAnnouncePlayed = false;
}

// --- Slow motion

// Each jump's slow motion ends 0.5 s of game time after that jump, even if a later jump renewed it.
TimedRoutine PlayerController::delaySlowMotion()
{
    co_await waitSeconds(kSlowMotionTime);
    movement.slowMotion = false;
}
} // namespace deepshaft
