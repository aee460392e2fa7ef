// Movement: stages 2 (ground test), 3 (time scale), 7 (jump button), 13 (steering, falling, animation),
// 14 (first input), the jump operation and the vertical update the steering blocks share.
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterMover.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderState.h"

#include "player/MovementRules.h"
#include "player/PlayerController.h"
#include "run/RunFlow.h"

#include <cmath>

namespace deepshaft
{
namespace
{
constexpr float kSlowMotionTimeScale = 0.6f; // in the air just after a jump

bool paused()
{
    const RunFlow* game = RunFlow::registered();
    return game != nullptr && game->Pause();
}

void setAnimBool(Animator* anim, const char* name, bool value)
{
    if (anim != nullptr)
        anim->setBool(name, value);
}

void moveBy(CharacterMover* mover, glm::vec3 displacement)
{
    if (mover != nullptr)
        mover->move(displacement);
}

// The camera's yaw in degrees, which makes the stick steer relative to the view.
float cameraYaw(Scene& scene)
{
    const Camera* camera = scene.system<SceneRenderState>().mainCamera();
    return camera != nullptr ? toEulerDegrees(camera->object().transform().worldRotation()).y : 0.0f;
}
} // namespace

void PlayerController::groundTest()
{
    movement.groundTest(controller != nullptr && controller->isGrounded());
    if (movement.groundedPlayer)
        setAnimBool(anim, "isJumping", false);
}

void PlayerController::timeScaleRule()
{
    // Slow motion after a jump while airborne; otherwise the normal pace once the character stands again.
    // A jump waiting on the ground keeps whatever scale is in force.
    const bool pause = paused();
    if (!movement.groundedPlayer && movement.slowMotion && !pause)
        scene().time().setTimeScale(kSlowMotionTimeScale);
    else if (!movement.jump && movement.groundedPlayer && !pause)
        scene().time().setTimeScale(kRunningTimeScale);
}

void PlayerController::showJumpButton()
{
    movement.jumpButton.setActive(!paused());
}

void PlayerController::moveCharacter()
{
    // The axes are read afresh at every test, as the stick gives them at that moment.
    const auto axes = [this] { return input.move(); };
    const auto stickNow = [&]
    {
        const glm::vec2 a = axes();
        return readStick(a.x, a.y);
    };
    input.noteSteeringRead(axes());
    const bool canSteer = meters.health > 0.0f && !hazards.playerDiesByObstacle && !paused();
    const float dt = frameTime();

    // Walks one frame along a stick direction: turns the character smoothly toward it (relative to the
    // camera's yaw) and moves it at the frame's speed.
    auto walk = [&](glm::vec3 direction)
    {
        movement.moveDirection = glm::normalize(direction);
        const float targetYaw =
            std::atan2(movement.moveDirection.x, movement.moveDirection.z) * kRadToDeg + cameraYaw(scene());
        Transform& t = object().transform();
        const float currentYaw = toEulerDegrees(t.worldRotation()).y;
        const float facingYaw =
            smoothDampAngle(currentYaw, targetYaw, movement.turnSmoothVelocity, movement.turnSmoothTime, dt);
        const glm::vec3 walkDirection = angleAxisDegrees(targetYaw, {0.0f, 1.0f, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
        t.setWorldRotation(eulerDegrees({0.0f, facingYaw, 0.0f}));
        moveBy(controller, glm::normalize(walkDirection) * movement.speed * dt);
    };

    // 1. Sideways block.
    if (stickNow().sideways() && canSteer)
    {
        walk({axes().x, 0.0f, 0.0f});
        if (movement.groundedPlayer)
        {
            setAnimBool(anim, "isRunning", true);
            setAnimBool(anim, "isWalking", false);
            setAnimBool(anim, "isWarming", false);
        }
        verticalUpdate(stickNow().diagonal());
    }

    // 2. Forward and back block, guarded on its own: a diagonal stick runs both blocks in full.
    if (stickNow().forwardBack() && canSteer)
    {
        walk({0.0f, 0.0f, axes().y});
        verticalUpdate(stickNow().diagonal());
    }

    // 3. Resting block: gravity and a standing jump, also after death and while paused.
    if (stickNow().resting())
    {
        movement.moveDirection = glm::vec3(0.0f);
        clearRunFlags();
        movement.restingFall(dt);
        moveBy(controller, movement.playerVelocity * dt);
    }

    // 4. Running shows for forward and back input on the ground.
    if (stickNow().forwardBack() && meters.health > 0.0f && movement.groundedPlayer && !hazards.playerDiesByObstacle)
    {
        setAnimBool(anim, "isRunning", true);
        setAnimBool(anim, "isWalking", false);
        setAnimBool(anim, "isWarming", false);
    }

    // 5. The trail shows while the character is being steered.
    if (glm::length(movement.moveDirection) == 0.0f)
    {
        clearRunFlags();
        movement.trailingEffect.setActive(false);
    }
    else
    {
        movement.trailingEffect.setActive(true);
    }

    // 6. A jump pressed on the ground stays pending until the first airborne frame, which consumes it.
    if (movement.jump && movement.groundedPlayer)
        return;
    if (movement.jump && !movement.groundedPlayer)
    {
        clearRunFlags();
        setAnimBool(anim, "isJumping", true);
        movement.jump = false;
    }

    // 7. Falling: airborne at the start and still after this frame's moves, on the way down.
    const bool groundedNow = controller != nullptr && controller->isGrounded();
    if (!movement.groundedPlayer && !groundedNow && meters.health > 0.0f && movement.playerVelocity.y < 0.0f &&
        !hazards.playerDiesByObstacle)
    {
        setAnimBool(anim, "isJumping", true);
        clearRunFlags();
    }
}

void PlayerController::verticalUpdate(bool diagonal)
{
    // The frame's time is read before a diagonal stick slows time, and the fall goes by it.
    const float dt = frameTime();
    if (diagonal)
        scene().time().setTimeScale(kDiagonalTimeScale);
    movement.steeredFall(diagonal, dt);
    moveBy(controller, movement.playerVelocity * dt);
}

void PlayerController::firstInputCheck()
{
    // Any stick value at all, however small, counts as the player taking part.
    if (input.move() == glm::vec2(0.0f) || meters.health <= 0.0f || hazards.playerDiesByObstacle)
        return;
    RunFlow* game = RunFlow::registered();
    if (game == nullptr)
        return;
    game->PlayerStartedGame();
    if (!game->Pause() && announcements.scoreBoardVisible)
        announcements.scoreBoard.setActive(true);
}

void PlayerController::Jump()
{
    if (RunFlow* game = RunFlow::registered())
        game->PlayerStartedGame();
    input.noteJump();
    movement.startJump();
    delaySlowMotion();
}

void PlayerController::PressJump()
{
    if (movement.jumpButton.activeInHierarchy())
        Jump();
}

void PlayerController::clearRunFlags()
{
    setAnimBool(anim, "isRunning", false);
    setAnimBool(anim, "isWalking", false);
    setAnimBool(anim, "isWarming", false);
}
} // namespace deepshaft
