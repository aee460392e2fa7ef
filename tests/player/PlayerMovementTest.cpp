// Steering, jumping, falling and the time scales of the movement.
#include "platform/core/MathUtil.h"
#include "platform/render/Animator.h"
#include "platform/ui/Joystick.h"

#include "player/MovementRules.h"
#include "player/PlayerRunFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace deepshaft::test
{
// The bound 0.07 belongs to both sides: a stick at exactly (0.07, 0) is sideways and resting at
// once, while 0.069 only rests. Diagonal needs both axes at or past the bound, so (-0.5, -0.069)
// is just sideways. Callers therefore cannot treat resting and steering as opposites.
TEST(PlayerMovementRules, StickBoundsCountInclusivelyOnBothSides)
{
    const struct
    {
        float h, v;
        bool sideways, forwardBack, resting, diagonal;
    } cases[] = {
        {0.0f, 0.0f, false, false, true, false},     {0.069f, 0.0f, false, false, true, false},
        {0.07f, 0.0f, true, false, true, false},     {-0.07f, 0.0f, true, false, true, false},
        {0.0f, -0.5f, false, true, false, false},    {0.07f, 0.07f, true, true, true, true},
        {-0.5f, 0.5f, true, true, false, true},      {0.5f, -0.5f, true, true, false, true},
        {-0.5f, -0.069f, true, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "h " << c.h << " v " << c.v);
        const StickInput s = readStick(c.h, c.v);
        EXPECT_EQ(s.sideways(), c.sideways);
        EXPECT_EQ(s.forwardBack(), c.forwardBack);
        EXPECT_EQ(s.resting(), c.resting);
        EXPECT_EQ(s.diagonal(), c.diagonal);
    }
}

class PlayerMovementTest : public PlayerRunFixture
{
  protected:
    // Holds the stick and lets one frame pass so the character is steering (or resting) on the ground.
    void holdStick(float hAxis, float vAxis)
    {
        h.stick(hAxis, vAxis);
        h.frame();
    }
    float velocityY() { return player().movement.playerVelocity.y; }
    float dt() { return h.scene().time().frameDelta(); }
};

// One row of the jump table. With a dt of 0.01 the standing row expects 12.65 - 0.4 = 12.25 and
// the diagonal row 2 x (2.65 - 0.18) = 4.93, so a diagonal stick gives by far the weakest first
// frame.
struct GroundJumpCase
{
    const char* name;
    float h, v;
    // Vertical speed after the frame that first sees the press, from a standing start.
    float (*expected)(float dt);
};

// The lambdas capture nothing, which lets them convert to the plain function pointer in the
// struct; a capture would not compile.
const GroundJumpCase kGroundJumps[] = {
    {"StandingJumpAddsRootOf160", 0.0f, 0.0f, [](float dt) { return std::sqrt(160.0f) - 40.0f * dt; }},
    {"StraightJumpAddsRootOf208", 1.0f, 0.0f, [](float dt) { return std::sqrt(208.0f) - 40.0f * dt; }},
    {"ForwardJumpAddsRootOf208", 0.0f, -1.0f, [](float dt) { return std::sqrt(208.0f) - 40.0f * dt; }},
    // Both blocks run: two hops of root 7 and two softened gravity steps.
    {"DiagonalJumpAddsRootOf7PerBlock", 0.6f, 0.6f, [](float dt) { return 2.0f * (std::sqrt(7.0f) - 18.0f * dt); }},
};

class PlayerGroundJumpTest : public PlayerMovementTest, public testing::WithParamInterface<GroundJumpCase>
{
};

TEST_P(PlayerGroundJumpTest, JumpImpulseDependsOnTheStick)
{
    const GroundJumpCase& c = GetParam();
    enterGameAndLand();
    holdStick(c.h, c.v);
    // The table holds for a press seen on the ground, so a character that left the floor while the
    // stick was set must stop the test here.
    ASSERT_TRUE(player().controller->isGrounded());
    player().Jump();
    h.frame();
    EXPECT_NEAR(velocityY(), c.expected(dt()), 1e-4f);
}
// The row's name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores only.
INSTANTIATE_TEST_SUITE_P(Table, PlayerGroundJumpTest, testing::ValuesIn(kGroundJumps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMovementTest, GroundJumpAddsItsImpulseAgainInTheFirstAirborneFrame)
{
    enterGameAndLand();
    player().Jump();
    h.frame();
    const float afterFirst = velocityY();
    EXPECT_TRUE(player().movement.jump) << "a press seen on the ground stays pending";
    h.frame();
    ASSERT_FALSE(player().movement.groundedPlayer);
    EXPECT_NEAR(velocityY() - afterFirst, std::sqrt(160.0f) - 40.0f * dt(), 1e-4f);
    EXPECT_FALSE(player().movement.jump) << "the first airborne frame consumes the press";
    const float afterSecond = velocityY();
    h.frame();
    EXPECT_NEAR(velocityY() - afterSecond, -40.0f * dt(), 1e-4f) << "no third impulse";
}

TEST_F(PlayerMovementTest, AJumpSlowsTimeWhileAirborneAndADiagonalStickSlowsItFurther)
{
    enterGameAndLand();
    player().Jump();
    h.frame();
    EXPECT_FLOAT_EQ(h.scene().time().timeScale(), 0.8f) << "a pending jump on the ground keeps the scale";
    h.frame();
    EXPECT_FLOAT_EQ(h.scene().time().timeScale(), 0.6f);
    EXPECT_TRUE(player().movement.slowMotion);

    // Back on the ground with the stick held diagonally.
    for (int i = 0; i < 600 && !player().controller->isGrounded(); ++i)
        h.frame();
    holdStick(-0.5f, 0.5f);
    h.frame();
    EXPECT_FLOAT_EQ(h.scene().time().timeScale(), 0.55f);
}

TEST_F(PlayerMovementTest, FallingSpeedDependsOnWhetherTheStickRests)
{
    const struct
    {
        const char* name;
        float h, v;
        float fallFactor; // x freeFallSpeed
    } cases[] = {{"RestingFallsFaster", 0.0f, 0.0f, 1.525f}, {"SteeringFallsAtFreeFallSpeed", 1.0f, 0.0f, 1.0f}};
    enterGameAndLand();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        teleport(400.0f);
        holdStick(c.h, c.v);
        h.frame(); // the ground test now sees the character airborne
        player().movement.playerVelocity.y = -1.0f;
        h.frame();
        EXPECT_NEAR(velocityY(), -20.0f * c.fallFactor - 40.0f * dt(), 1e-4f);
    }
}

// A positive yaw turns +z towards +x. At 90 degrees, pushing the stick forward therefore walks
// along +x and pushing it right walks along -z.
TEST_F(PlayerMovementTest, StickSteersRelativeToTheCameraYaw)
{
    const struct
    {
        float cameraAngle, h, v;
        glm::vec3 direction;
    } cases[] = {
        {0.0f, 1.0f, 0.0f, {1, 0, 0}},
        {0.0f, 0.0f, 1.0f, {0, 0, 1}},
        {90.0f, 0.0f, 1.0f, {1, 0, 0}},
        {90.0f, 1.0f, 0.0f, {0, 0, -1}},
    };
    enterGameAndLand();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "angle " << c.cameraAngle << " stick " << c.h << "," << c.v);
        player().CameraAngle = c.cameraAngle;
        holdStick(c.h, c.v); // the camera takes the angle after this frame
        // Measured only after holdStick's frame, because that frame still steers by the previous
        // camera angle.
        const glm::vec3 before = playerObject().transform().worldPosition();
        h.frame();
        glm::vec3 moved = playerObject().transform().worldPosition() - before;
        // Only ground speed is compared, so any vertical movement is dropped first.
        moved.y = 0.0f;
        EXPECT_NEAR(glm::length(moved), 28.0f * dt(), 1e-3f) << "ground speed";
        // Both vectors have length 1, so the dot product is the cosine of the angle between them;
        // 1e-4 allows less than one degree.
        EXPECT_NEAR(glm::dot(glm::normalize(moved), c.direction), 1.0f, 1e-4f);
    }
}

TEST_F(PlayerMovementTest, CharacterTurnsSmoothlyTowardItsWalkingDirection)
{
    enterGameAndLand();
    holdStick(1.0f, 0.0f);
    // Taken after a single frame of steering to the right, whose final yaw is 90, so a value under
    // 45 shows that the turn is spread over frames.
    const float firstYaw = yawOf(playerObject().transform().forward());
    EXPECT_GT(firstYaw, 0.0f);
    EXPECT_LT(firstYaw, 45.0f) << "the turn is smoothed, not instant";
    h.simulate(1.0f);
    EXPECT_NEAR(yawOf(playerObject().transform().forward()), 90.0f, 0.5f);
    EXPECT_TRUE(player().anim->getBool("isRunning"));
    EXPECT_TRUE(h.find("Trail").activeSelf()) << "the trail shows while steering";
    holdStick(0.0f, 0.0f);
    EXPECT_FALSE(player().anim->getBool("isRunning"));
    EXPECT_FALSE(h.find("Trail").activeSelf());
}

TEST_F(PlayerMovementTest, AnyStickValueStartsTheRunWithoutMoving)
{
    enterGameAndLand();
    ASSERT_FALSE(game().PlayerActive());
    const glm::vec3 before = playerObject().transform().worldPosition();
    // 0.03 is not zero, which is enough to start the run, but it lies inside the resting range and
    // so moves nothing.
    holdStick(0.03f, 0.0f);
    EXPECT_TRUE(game().PlayerActive());
    EXPECT_NEAR(playerObject().transform().worldPosition().x, before.x, 1e-5f) << "below 0.07 the stick rests";
}

TEST_F(PlayerMovementTest, JumpButtonShowsDuringPlayAndItsPressJumps)
{
    EXPECT_FALSE(h.find("JumpButton").activeSelf());
    enterGameAndLand();
    ASSERT_TRUE(h.find("JumpButton").activeSelf());
    // The tap runs a frame itself, so the start of the run and the jump impulse can both be read
    // straight after it.
    h.tap("JumpButton");
    EXPECT_TRUE(game().PlayerActive()) << "a jump starts the run";
    EXPECT_GT(velocityY(), 10.0f);

    game().PauseGame();
    h.frame();
    EXPECT_FALSE(h.find("JumpButton").activeSelf()) << "hidden while paused";
}

TEST_F(PlayerMovementTest, DeadCharacterNoLongerSteers)
{
    enterGameAndLand();
    player().meters.health = 0.0f;
    const glm::vec3 before = playerObject().transform().worldPosition();
    holdStick(1.0f, 0.0f);
    h.frame();
    EXPECT_NEAR(playerObject().transform().worldPosition().x, before.x, 1e-5f);
    EXPECT_EQ(player().movement.moveDirection, glm::vec3(0.0f));
}
} // namespace deepshaft::test
