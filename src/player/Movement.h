// How the character moves: the controls it steers by, its speeds and jump tuning from scene data, and what a
// run changes as it goes (this frame's speed, the vertical velocity, the jump in progress, slow motion).
#pragma once
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>

namespace deepshaft
{
class Joystick;

struct Movement
{
    // Controls and tuning (scene data).
    Ref<Joystick> ctrlJoystick;
    SceneObject jumpButton;
    SceneObject trailingEffect;    // shown while the character runs on the ground
    float speedOnGround = 28.0f;   // units per second
    float speedInAir = 42.0f;      // units per second
    float turnSmoothTime = 0.125f; // seconds
    float jumpHeight = 8.0f;
    float crossJumpHeight = 1.0f;
    float gravityValue = -40.0f; // units per second squared
    float freeFallSpeed = 0.0f;  // units per second, downward (negative)

    // The run's own state, never scene data.
    float speed = 0.0f;             // units per second, this frame
    glm::vec3 playerVelocity{0.0f}; // only y ever changes
    glm::vec3 moveDirection{0.0f};
    bool groundedPlayer = false;
    bool jump = false; // a jump pressed and not yet taken off
    bool slowMotion = false;
    int jumpCount = 0;
    float turnSmoothVelocity = 0.0f;

    // The ground test of a frame: on the ground the jumps are spent and the ground speed holds, in the air
    // the air speed.
    void groundTest(bool grounded);
    // A jump asked for: counted, pending until the first airborne frame, and slowing time until it lands.
    void startJump();
    // The vertical velocity of a frame with the stick at rest: a landing stops the fall, in the air it falls
    // faster than the free fall, a pending jump adds the standing jump, then gravity acts for `dt`.
    void restingFall(float dt);
    // The vertical velocity of a steered frame: a landing stops the fall, in the air it falls at the free-fall
    // speed, a pending jump adds a low hop when diagonal and a full jump otherwise, then gravity (or the
    // softer diagonal fall) acts for `dt`.
    void steeredFall(bool diagonal, float dt);
};
} // namespace deepshaft
