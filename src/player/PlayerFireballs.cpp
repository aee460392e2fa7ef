// The fireball attack and slow motion: the launches from deep charging zones with their one-time
// announcement, and the slow-motion routine. The aim and its decoy are the hazards part's (Hazards.h).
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
        showBanner(announcements.announceFireball, kFireballBannerTime);
        playGuarded(announcements.soundFireballAnnounce, announcements.soundFireballAnnouncePlayed, kAnnounceSoundGuard,
                    false);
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

// --- Slow motion

// Each jump's slow motion ends 0.5 s of game time after that jump, even if a later jump renewed it.
TimedRoutine PlayerController::delaySlowMotion()
{
    co_await waitSeconds(kSlowMotionTime);
    movement.slowMotion = false;
}
} // namespace deepshaft
