#include "world/SelfRotate.h"

#include "platform/core/MathUtil.h"

#include "support/SceneHarness.h"
#include "world/WorldTestSteps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace deepshaft::test
{
TEST(SelfRotate, SpinsAboutItsOwnZAxisInPlace)
{
    SceneHarness h("world_rotators.json");
    ASSERT_TRUE(h.started()) << logText(h);
    SceneObject wheel = h.find("Wheel"); // 45 degrees per second, unturned at (0, 4, 0)
    // Tilt it first: the spin is about its own z, not the world's.
    const glm::quat tilt = angleAxisDegrees(30.0f, {1.0f, 0.0f, 0.0f});
    wheel.transform().setWorldRotation(tilt);

    physicsSteps(h, 100); // two seconds of game time

    const glm::quat expected = tilt * angleAxisDegrees(90.0f, {0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(std::abs(glm::dot(wheel.transform().worldRotation(), expected)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(wheel.transform().worldPosition() - glm::vec3(0.0f, 4.0f, 0.0f)), 0.0f, 1e-6f);
}

TEST(SelfRotate, HoldsStillWhileTheGameClockStands)
{
    SceneHarness h("world_rotators.json");
    ASSERT_TRUE(h.started()) << logText(h);
    SceneObject wheel = h.find("Wheel");
    physicsSteps(h, 5);
    const glm::quat before = wheel.transform().worldRotation();

    h.scene().time().setTimeScale(0.0f);
    h.frame(30);

    EXPECT_EQ(wheel.transform().worldRotation(), before);
}
} // namespace deepshaft::test
