// PhysicsWorld's character mover on the real physics engine: landing, walls, steps, edges, fast falls
// and riding moved platforms.
#include "platform/physics/PhysicsTestBodies.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace deepshaft
{
namespace
{
using test::addBox;
using test::addCharacter;
using test::addFloor;

constexpr float kStanding = 0.5f * test::kCapsuleHeight + kCharacterSkin; // centre above the ground it stands on
constexpr float kStandingTolerance = 0.003f;
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// A floor with its top at y = 0 and the capsule standing on it at the origin.
class PhysicsWorldMoveTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        floor = addFloor(world, 0.0f);
        character = addCharacter(world, {0.0f, kStanding + 0.2f, 0.0f});
        world.moveCharacter(character, {0.0f, -0.5f, 0.0f});
        ASSERT_TRUE(world.grounded(character));
    }

    // One frame of walking as the player does it: the horizontal move, then a small fall.
    MoveResult walk(glm::vec3 horizontal)
    {
        world.moveCharacter(character, horizontal);
        return world.moveCharacter(character, {0.0f, -0.05f, 0.0f});
    }

    PhysicsWorld world;
    BodyId floor = kNoBody;
    BodyId character = kNoBody;
};

TEST_F(PhysicsWorldMoveTest, LandsOnTopOfABoxAndIsGroundedOnlyThere)
{
    world.setPose(character, {0.0f, 5.0f, 0.0f}, kIdentity, glm::vec3(1.0f));
    MoveResult moved = world.moveCharacter(character, {0.0f, -0.1f, 0.0f});
    EXPECT_FALSE(moved.grounded);
    for (int i = 0; i < 60; ++i)
        moved = world.moveCharacter(character, {0.0f, -0.1f, 0.0f});
    EXPECT_TRUE(moved.grounded);
    EXPECT_TRUE(world.grounded(character));
    EXPECT_NEAR(moved.position.y, kStanding, kStandingTolerance);
    EXPECT_EQ(world.position(character), moved.position);
}

TEST_F(PhysicsWorldMoveTest, MoveThatGoesNowhereKeepsTheOriginExactly)
{
    // The player's origin sits at its feet, a unit below the capsule's centre; a move that goes nowhere
    // must give back exactly the place the game put it, not one nudged by the trip to the centre and back.
    BodyDesc desc;
    desc.kind = BodyKind::Character;
    desc.shape.kind = ShapeKind::Capsule;
    desc.shape.center = {0.0f, 1.0f, 0.0f};
    const BodyId feet = world.addBody(desc);
    const glm::vec3 standing(3.0f, 0.0099f, 0.0f); // within the skin, so a downward move is blocked
    const glm::vec3 hovering(3.0f, 0.05f, 0.0f);
    world.setPose(feet, standing, kIdentity, glm::vec3(1.0f));
    EXPECT_EQ(world.moveCharacter(feet, {0.0f, -0.1f, 0.0f}).position, standing);
    world.setPose(feet, hovering, kIdentity, glm::vec3(1.0f));
    EXPECT_EQ(world.moveCharacter(feet, glm::vec3(0.0f)).position, hovering);
}

TEST_F(PhysicsWorldMoveTest, StopsAtAWallAndSlidesAlongIt)
{
    // Wall face at x = 2; the capsule stops a radius and a skin before it.
    addBox(world, BodyKind::Static, {2.5f, 2.0f, 0.0f}, {1.0f, 4.0f, 20.0f});
    const float stop = 2.0f - test::kCapsuleRadius - kCharacterSkin;

    MoveResult moved;
    for (int i = 0; i < 30; ++i)
    {
        moved = walk({0.2f, 0.0f, 0.0f});
        ASSERT_LE(moved.position.x, stop + kStandingTolerance);
    }
    EXPECT_NEAR(moved.position.x, stop, kStandingTolerance);
    EXPECT_TRUE(moved.grounded);

    // Pushing diagonally into the wall keeps all of the motion along it.
    for (int i = 0; i < 20; ++i)
        moved = walk({0.2f, 0.0f, -0.2f});
    EXPECT_NEAR(moved.position.x, stop, kStandingTolerance);
    EXPECT_NEAR(moved.position.z, -4.0f, 0.01f);
    EXPECT_NEAR(moved.position.y, kStanding, kStandingTolerance);
}

struct StepCase
{
    const char* name;
    float height;     // of the ledge, units
    float stepOffset; // units
    bool climbs;
};

class PhysicsWorldStepTest : public PhysicsWorldMoveTest, public testing::WithParamInterface<StepCase>
{
};

TEST_P(PhysicsWorldStepTest, ClimbsLedgesUpToTheStepOffset)
{
    const StepCase& c = GetParam();
    world.setCharacterStepOffset(character, c.stepOffset);
    addBox(world, BodyKind::Static, {3.0f, 0.5f * c.height, 0.0f}, {4.0f, c.height, 10.0f}); // x from 1 to 5

    MoveResult moved;
    for (int i = 0; i < 40; ++i)
        moved = walk({0.1f, 0.0f, 0.0f});
    EXPECT_TRUE(moved.grounded);
    const float ground = c.climbs ? c.height : 0.0f;
    if (c.climbs)
        EXPECT_NEAR(moved.position.x, 4.0f, 0.02f);
    else
        EXPECT_LT(moved.position.x, 1.0f);
    // Standing on the ground it reached: never in it, at most a skin above it.
    EXPECT_GE(moved.position.y, ground + 0.5f * test::kCapsuleHeight);
    EXPECT_LE(moved.position.y, ground + kStanding + kStandingTolerance);
}

constexpr StepCase kStepCases[] = {
    {"LowLedge", 0.1f, 0.3f, true},
    {"LedgeBelowOffset", 0.25f, 0.3f, true},
    {"LedgeAtRaisedOffset", 0.45f, 0.5f, true},
    {"LedgeAboveOffset", 0.4f, 0.3f, false},
    {"NoOffset", 0.25f, 0.0f, false},
};
INSTANTIATE_TEST_SUITE_P(, PhysicsWorldStepTest, testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldMoveTest, WalkingOffAnEdgeClearsGrounded)
{
    // A narrow floor (x from -2 to 2) replaces the wide one.
    world.removeBody(floor);
    addFloor(world, 0.0f, {4.0f, 1.0f, 4.0f});
    for (const bool withFall : {false, true})
    {
        SCOPED_TRACE(withFall ? "walk and fall" : "walk only");
        world.setPose(character, {0.0f, kStanding, 0.0f}, kIdentity, glm::vec3(1.0f));
        ASSERT_TRUE(world.moveCharacter(character, {0.0f, -0.05f, 0.0f}).grounded);

        float leftAt = 0.0f;
        for (int i = 0; i < 40 && leftAt == 0.0f; ++i)
        {
            const MoveResult moved =
                withFall ? walk({0.1f, 0.0f, 0.0f}) : world.moveCharacter(character, {0.1f, 0.0f, 0.0f});
            if (!moved.grounded)
                leftAt = moved.position.x;
        }
        // Ground is lost once the capsule's rounded bottom has rolled past the edge.
        EXPECT_GT(leftAt, 2.0f);
        EXPECT_LT(leftAt, 2.0f + test::kCapsuleRadius + 0.1f);
        EXPECT_FALSE(world.grounded(character));
    }
}

TEST_F(PhysicsWorldMoveTest, PassesThroughTriggersButNotWhenDisabledIntoWalls)
{
    addBox(world, BodyKind::Trigger, {2.0f, 1.0f, 0.0f}, {1.0f, 4.0f, 20.0f});
    for (int i = 0; i < 20; ++i)
        walk({0.2f, 0.0f, 0.0f});
    EXPECT_NEAR(world.position(character).x, 4.0f, 1e-3f);

    // A disabled character takes part in nothing: it moves straight through the wall and is not grounded.
    addBox(world, BodyKind::Static, {5.5f, 2.0f, 0.0f}, {1.0f, 4.0f, 20.0f});
    world.setEnabled(character, false);
    const MoveResult moved = world.moveCharacter(character, {3.0f, 0.0f, 0.0f});
    EXPECT_NEAR(moved.position.x, 7.0f, 1e-3f);
    EXPECT_FALSE(moved.grounded);
}

TEST_F(PhysicsWorldMoveTest, PlatformRisingIntoTheCharacterLiftsItOnTop)
{
    world.setPose(floor, {0.0f, -0.5f + 0.3f, 0.0f}, kIdentity, glm::vec3(1.0f));
    const MoveResult moved = world.moveCharacter(character, {0.0f, -0.05f, 0.0f});
    EXPECT_TRUE(moved.grounded);
    EXPECT_NEAR(moved.position.y, 0.3f + kStanding, 0.01f);
}

struct RideCase
{
    const char* name;
    BodyKind platformKind;
    glm::vec3 perFrame; // platform motion per frame, units
};

class PhysicsWorldRideTest : public testing::TestWithParam<RideCase>
{
};

TEST_P(PhysicsWorldRideTest, CharacterMovedWithItsPlatformStaysStandingOnIt)
{
    const RideCase& c = GetParam();
    PhysicsWorld world;
    glm::vec3 platformAt(0.0f, -0.5f, 0.0f);
    const BodyId platform = addBox(world, c.platformKind, platformAt, {4.0f, 1.0f, 4.0f});
    const BodyId character = addCharacter(world, {0.0f, kStanding, 0.0f});
    ASSERT_TRUE(world.moveCharacter(character, {0.0f, -0.05f, 0.0f}).grounded);

    for (int frame = 0; frame < 30; ++frame)
    {
        // The platform carries its child: both poses change before the character's own move.
        platformAt += c.perFrame;
        world.setPose(platform, platformAt, kIdentity, glm::vec3(1.0f));
        world.setPose(character, world.position(character) + c.perFrame, kIdentity, glm::vec3(1.0f));
        const MoveResult moved = world.moveCharacter(character, {0.0f, -0.05f, 0.0f});
        world.step(0.02f);
        ASSERT_TRUE(moved.grounded) << "frame " << frame;
        ASSERT_NEAR(moved.position.y - (platformAt.y + 0.5f), kStanding, kStandingTolerance) << "frame " << frame;
    }
}

constexpr RideCase kRideCases[] = {
    {"StaticUp", BodyKind::Static, {0.0f, 0.2f, 0.0f}},
    {"StaticDownFast", BodyKind::Static, {0.0f, -1.5f, 0.0f}},
    {"KinematicSideways", BodyKind::Kinematic, {0.3f, 0.0f, -0.2f}},
    {"KinematicUpAndSideways", BodyKind::Kinematic, {0.1f, 0.25f, 0.0f}},
};
INSTANTIATE_TEST_SUITE_P(, PhysicsWorldRideTest, testing::ValuesIn(kRideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The player's fall: the game's gravity of -40 u/s^2 with its free-fall speed cap, at several frame rates.
struct FallCase
{
    const char* name;
    float frameTime; // seconds
    bool capOnly;    // true: speed grows at the gravity up to the cap; false: the game's snap to the cap
};

class PhysicsWorldFallTest : public testing::TestWithParam<FallCase>
{
};

TEST_P(PhysicsWorldFallTest, FastFallNeverEndsBelowAThinPlatform)
{
    const FallCase& c = GetParam();
    constexpr float kGravity = -40.0f;
    constexpr float kFreeFall = -60.0f * 1.525f; // the game's free-fall speed times its fall factor
    PhysicsWorld world;
    addFloor(world, 0.0f, {4.0f, 1.0f, 4.0f});
    const BodyId character = addCharacter(world, {0.0f, 240.0f + kStanding, 0.0f});

    float speed = 0.0f;
    bool grounded = false;
    float lowest = 1e9f;
    const int frames = static_cast<int>(std::ceil(6.0f / c.frameTime));
    for (int frame = 0; frame < frames; ++frame)
    {
        if (c.capOnly)
            speed = std::max(speed + kGravity * c.frameTime, kFreeFall);
        else
        {
            if (speed < 0.0f)
                speed = grounded ? 0.0f : kFreeFall;
            speed += kGravity * c.frameTime;
        }
        const MoveResult moved = world.moveCharacter(character, {0.0f, speed * c.frameTime, 0.0f});
        grounded = moved.grounded;
        lowest = std::min(lowest, moved.position.y);
    }
    EXPECT_TRUE(grounded);
    EXPECT_GE(lowest, 0.5f * test::kCapsuleHeight);
    EXPECT_NEAR(world.position(character).y, kStanding, kStandingTolerance);
}

constexpr FallCase kFallCases[] = {
    {"GameRuleAt30", 1.0f / 30.0f, false},   {"GameRuleAt60", 1.0f / 60.0f, false},
    {"GameRuleAt120", 1.0f / 120.0f, false}, {"CappedAt30", 1.0f / 30.0f, true},
    {"CappedAt60", 1.0f / 60.0f, true},      {"CappedAt120", 1.0f / 120.0f, true},
};
INSTANTIATE_TEST_SUITE_P(, PhysicsWorldFallTest, testing::ValuesIn(kFallCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
} // namespace deepshaft
