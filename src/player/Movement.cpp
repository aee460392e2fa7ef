/*
 * Works out the character's speed and vertical velocity for a frame. groundTest sets the state
 * that restingFall and steeredFall read, so it has to run before them.
 */
#include "player/Movement.h"

#include "player/MovementRules.h"

namespace deepshaft
{
void Movement::groundTest(bool grounded)
{
    groundedPlayer = grounded;
    if (groundedPlayer)
    {
        jumpCount = 0;
        speed = speedOnGround;
    }
    else
    {
        speed = speedInAir;
    }
}

void Movement::startJump()
{
    ++jumpCount;
    jump = true;
    slowMotion = true;
}

void Movement::restingFall(float dt)
{
    // A falling velocity is overwritten on each call, so gravity doesn't build up: at -40 and dt
    // 0.02 the fall ends 0.8 below the set speed.
    if (groundedPlayer && playerVelocity.y < 0.0f)
        playerVelocity.y = 0.0f;
    else if (!groundedPlayer && playerVelocity.y < 0.0f)
        playerVelocity.y = freeFallSpeed * kRestingFallFactor;
    // A second startJump with no grounded test in between makes jumpCount 2, which withholds the
    // impulse.
    if (jumpCount <= 1 && jump)
        playerVelocity.y += jumpImpulse(jumpHeight, kStandingJumpFactor, gravityValue);
    playerVelocity.y += gravityValue * dt;
}

void Movement::steeredFall(bool diagonal, float dt)
{
    if (groundedPlayer && playerVelocity.y < 0.0f)
        playerVelocity.y = 0.0f;
    else if (!groundedPlayer && playerVelocity.y < 0.0f)
        playerVelocity.y = freeFallSpeed;
    if (jumpCount <= 1 && jump)
        playerVelocity.y += diagonal ? jumpImpulse(crossJumpHeight, kCrossJumpFactor, gravityValue)
                                     : jumpImpulse(jumpHeight, kStraightJumpFactor, gravityValue);
    // Only this step swaps in kDiagonalFall; the cross jump's impulse still uses gravityValue.
    playerVelocity.y += (diagonal ? kDiagonalFall : gravityValue) * dt;
}
} // namespace deepshaft
