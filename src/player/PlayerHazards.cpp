// Hazards and the end of a run: stages 9 and 11 of the frame step (the death checks), the death sequence,
// delayGameOver, and what blades, fireballs, obstacles, the start floor and the platforms do on contact.
#include "platform/core/Scene.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/OutlineHighlight.h"

#include "player/PlayerController.h"
#include "run/RunFlow.h"

namespace deepshaft
{
namespace
{
// Seconds of game time between the death and the game-over panel.
constexpr float kGameOverDelay = 1.5f;
// A platform left behind drops this far (world units) to become a platform further down the shaft.
constexpr float kPlatformDrop = 240.0f;
// The fog layer and the shaft limits follow each dropped platform down by this much (world units).
constexpr float kFogAndLimitsDrop = 30.0f;

void setOutline(SceneObject target, bool on)
{
    if (auto* outline = target.component<OutlineHighlight>())
        outline->setEnabled(on);
}

// A blade or fireball that has struck stops touching anything.
void switchOffFirstCollider(SceneObject hazard)
{
    if (auto* collider = hazard.component<Collider>())
        collider->setEnabled(false);
}
} // namespace

// --- Frame stages

// Stage 9: a blade or fireball has struck. Nothing clears the flag, so this repeats every frame until the
// run is over.
void PlayerController::hazardDeathCheck()
{
    if (!hazards.playerDiesByObstacle)
        return;
    movement.moveDirection = glm::vec3(0.0f);
    meters.health = 0.0f;
    CameraAngleSpeed = 0.0f;
    movement.speed = 0.0f;
    deathSequence();
}

// Stage 11: health is gone. After a hazard strike health is already 0 here, so such a frame runs the death
// sequence twice.
void PlayerController::healthDeathCheck()
{
    if (meters.health > 0.0f)
        return;
    movement.moveDirection = glm::vec3(0.0f);
    CameraAngleSpeed = 0.0f;
    meters.health = 0.0f;
    deathSequence();
}

// The character stops steering, plays its death, loses its controls and falls; a game-over routine
// starts each time, without a guard.
void PlayerController::deathSequence()
{
    // 1. Death animation.
    if (anim != nullptr)
    {
        anim->setBool("isRunning", false);
        anim->setBool("isWalking", false);
        anim->setBool("isWarming", false);
        anim->setBool("isJumping", false);
        anim->setTrigger("Death");
    }

    // 2. The player is no longer in control and the joystick goes.
    RunFlow* game = RunFlow::registered();
    if (game != nullptr)
        game->InactivateJoystick();

    // 3. The remaining in-play controls go.
    movement.jumpButton.setActive(false);
    movement.trailingEffect.setActive(false);
    if (game != nullptr)
        game->pauseControl().setActive(false);

    // 4. The panel follows after the delay.
    delayGameOver();

    // 5. One gravity step: a grounded character rests, an airborne one falls at the free-fall speed.
    const float dt = frameTime();
    if (movement.playerVelocity.y < 0.0f)
        movement.playerVelocity.y = movement.groundedPlayer ? 0.0f : movement.freeFallSpeed;
    movement.playerVelocity.y += movement.gravityValue * dt;
    if (controller != nullptr)
        controller->move(movement.playerVelocity * dt);
}

// --- Routines

// Hands the end of the run to the game flow 1.5 s of game time after the death frame. Several may be
// pending; each one still ends the run again.
TimedRoutine PlayerController::delayGameOver()
{
    announcements.instructions.setActive(false);
    co_await waitSeconds(kGameOverDelay);

    announcements.announceRecord.setActive(false);
    announcements.announceUnlocked.setActive(false);
    announcements.announceFireball.setActive(false);
    meters.chargeBanners[0].setActive(false);
    meters.chargeBanners[1].setActive(false);
    meters.chargeBanners[2].setActive(false);
    announcements.scoreBoard.setActive(false);
    if (RunFlow* game = RunFlow::registered())
        game->PlayerDies();
}

// --- Contacts with hazards and the shaft

// The first of the strikes and empty meters that ends a run is its cause; later ones change nothing.
// Blades kill at a touch and spill blood, whatever the state of the game.
void PlayerController::bladesEntered(SceneObject blades)
{
    switchOffFirstCollider(blades);
    hazards.spilledBlood.setActive(true);
    hazards.strike(RunEnd::Blade);
}

// A fireball kills at a touch, without blood.
void PlayerController::fireballEntered(SceneObject fireball)
{
    switchOffFirstCollider(fireball);
    hazards.strike(RunEnd::Fireball);
}

// Entering an obstacle (after the aim) moves the highlight from the surfaces lit so far to the obstacle.
void PlayerController::obstacleEntered(SceneObject obstacle)
{
    for (const SceneObject& lit : hitObject)
        setOutline(lit, false);
    setOutline(obstacle, true);
}

// Each physics step on an obstacle while the player is in control: the character rides along with it.
void PlayerController::obstacleStayed(SceneObject obstacle)
{
    object().setParent(obstacle, true);
}

// Leaving an obstacle (after the decoy switch): no highlight and no more riding.
void PlayerController::obstacleLeft(SceneObject obstacle)
{
    setOutline(obstacle, false);
    object().detachFromParent(true);
}

// Leaving the start floor ends the start for good; the depth board may show from now on.
void PlayerController::startFloorLeft()
{
    hazards.startFloor.setActive(false);
    announcements.scoreBoardVisible = true;
}

// A platform left behind drops 240 further down, so the shaft never ends; the fog layer and the limits
// follow by 30. This happens at every exit, also from a platform left before.
void PlayerController::platformLeft(SceneObject platform)
{
    object().detachFromParent(true);
    Transform& t = platform.transform();
    t.setWorldPosition(t.worldPosition() - glm::vec3(0.0f, kPlatformDrop, 0.0f));
    depth.groundFog.transform().moveInWorld(glm::vec3(0.0f, -kFogAndLimitsDrop, 0.0f));
    hazards.limits.transform().moveInWorld(glm::vec3(0.0f, -kFogAndLimitsDrop, 0.0f));
}
} // namespace deepshaft
