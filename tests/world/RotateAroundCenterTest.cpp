#include "world/RotateAroundCenter.h"

#include "platform/core/MathUtil.h"

#include "support/SceneHarness.h"
#include "world/WorldTestSteps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace deepshaft::test
{
namespace
{
// Two rotations are the same turn when their quaternions agree up to sign.
void expectSameRotation(glm::quat actual, glm::quat expected)
{
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}
} // namespace

// world_rotators.json: the centre at (2, 0, 3); both rotators start at (5, 1, 3), unturned. No game manager:
// rotators turn in the menus too.
TEST(RotateAroundCenter, WithNoOrbitSpeedItOnlySpins)
{
    SceneHarness h("world_rotators.json");
    ASSERT_TRUE(h.started()) << logText(h);
    SceneObject spinner = h.find("Spinner");

    physicsSteps(h, 50); // one second of game time at 90 degrees per second

    const glm::vec3 p = spinner.transform().worldPosition();
    EXPECT_NEAR(p.x, 5.0f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    expectSameRotation(spinner.transform().worldRotation(), angleAxisDegrees(90.0f, {0.0f, 1.0f, 0.0f}));
}

TEST(RotateAroundCenter, WithNoSpinItOrbitsAndTurnsWithTheOrbitOnly)
{
    SceneHarness h("world_rotators.json");
    ASSERT_TRUE(h.started()) << logText(h);
    SceneObject orbiter = h.find("Orbiter");
    const glm::vec3 center{2.0f, 0.0f, 3.0f};
    const glm::vec3 start{5.0f, 1.0f, 3.0f};

    physicsSteps(h, 25); // half a second at 90 degrees per second

    // The offset from the vertical line through the centre turns by 45 degrees; the height stays.
    const glm::quat turn = angleAxisDegrees(45.0f, {0.0f, 1.0f, 0.0f});
    const glm::vec3 expected = center + turn * (start - center);
    const glm::vec3 p = orbiter.transform().worldPosition();
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.z, expected.z, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec2(p.x - center.x, p.z - center.z)), 3.0f, 1e-4f);
    expectSameRotation(orbiter.transform().worldRotation(), turn);
}

TEST(RotateAroundCenter, FollowsACentreThatMoves)
{
    SceneHarness h("world_rotators.json");
    ASSERT_TRUE(h.started()) << logText(h);
    SceneObject orbiter = h.find("Orbiter");
    SceneObject center = h.find("Center");

    // The centre jumps next to the orbiter: the orbit now circles the new centre at the new radius.
    center.transform().setWorldPosition({5.0f, 0.0f, 4.0f});
    physicsSteps(h, 50);

    const glm::vec3 p = orbiter.transform().worldPosition();
    EXPECT_NEAR(glm::length(glm::vec2(p.x - 5.0f, p.z - 4.0f)), 1.0f, 1e-4f);
}
} // namespace deepshaft::test
