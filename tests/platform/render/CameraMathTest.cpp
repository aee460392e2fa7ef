/*
 * Checks the camera's conventions by projecting known world points and looking at where they land.
 * A pose becomes a view matrix, is combined with a projection, and worldToScreen turns the result
 * into a pixel and a depth, or into nothing for points behind the camera. Unrotated, the camera
 * looks along +z with +x on the right, and pixel y grows downward. The last test compares matrices
 * directly instead of going through the screen.
 */
#include "platform/render/CameraMath.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace deepshaft
{
namespace
{
constexpr glm::vec2 kScreen{1280.0f, 720.0f};

// The view must be on the right of the product so that it is applied first. The aspect ratio comes
// from the same kScreen that the tests pass to worldToScreen.
glm::mat4 viewProjection(glm::vec3 position, const glm::quat& rotation)
{
    return cameraProjection({}, kScreen.x / kScreen.y) * cameraViewMatrix(position, rotation);
}

// A positive angle turns the forward direction from +z toward +x.
glm::quat yaw(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST(CameraMath, PositiveXIsOnTheRightWhenLookingAlongZ)
{
    const glm::mat4 vp = viewProjection({0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const auto right = worldToScreen({2.0f, 0.0f, 10.0f}, vp, kScreen);
    const auto left = worldToScreen({-2.0f, 0.0f, 10.0f}, vp, kScreen);
    const auto above = worldToScreen({0.0f, 2.0f, 10.0f}, vp, kScreen);
    const auto ahead = worldToScreen({0.0f, 0.0f, 10.0f}, vp, kScreen);
    ASSERT_TRUE(right && left && above && ahead);
    EXPECT_GT(right->pixel.x, kScreen.x / 2.0f);
    EXPECT_LT(left->pixel.x, kScreen.x / 2.0f);
    EXPECT_LT(above->pixel.y, kScreen.y / 2.0f) << "screen y grows downward, up must be above the middle";
    EXPECT_NEAR(ahead->pixel.x, kScreen.x / 2.0f, 1e-3f);
    EXPECT_NEAR(ahead->pixel.y, kScreen.y / 2.0f, 1e-3f);
}

TEST(CameraMath, YawNinetyLooksAlongPositiveX)
{
    const glm::mat4 vp = viewProjection({0.0f, 0.0f, 0.0f}, yaw(90.0f));
    const auto ahead = worldToScreen({10.0f, 0.0f, 0.0f}, vp, kScreen);
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(ahead->pixel.x, kScreen.x / 2.0f, 1e-2f);
    EXPECT_NEAR(ahead->pixel.y, kScreen.y / 2.0f, 1e-2f);
    // Facing +x with y up, the camera's right is -z.
    const auto right = worldToScreen({10.0f, 0.0f, -3.0f}, vp, kScreen);
    ASSERT_TRUE(right);
    EXPECT_GT(right->pixel.x, kScreen.x / 2.0f);
    // +z is then on the left: a point far out along +z falls off the left edge.
    const auto left = worldToScreen({5.0f, 0.0f, 10.0f}, vp, kScreen);
    // A point outside the screen still has a position; its pixel simply lies beyond the edge.
    ASSERT_TRUE(left);
    EXPECT_LT(left->pixel.x, 0.0f);
}

TEST(CameraMath, PointsBehindTheCameraHaveNoScreenPosition)
{
    const glm::mat4 vp = viewProjection({0.0f, 5.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(worldToScreen({0.0f, 5.0f, -4.0f}, vp, kScreen).has_value());
    // Just 0.01 behind the camera is already enough for no result.
    EXPECT_FALSE(worldToScreen({3.0f, 0.0f, -0.01f}, vp, kScreen).has_value());
}

TEST(CameraMath, DepthRunsFromNearToFarPlane)
{
    const PerspectiveSettings settings{60.0f, 0.5f, 200.0f};
    // The aspect ratio of 1 does not match kScreen, which is harmless because only depth is read
    // here.
    const glm::mat4 vp = cameraProjection(settings, 1.0f) * cameraViewMatrix({}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(worldToScreen({0.0f, 0.0f, 0.5f}, vp, kScreen)->depth, 0.0f, 1e-4f);
    EXPECT_NEAR(worldToScreen({0.0f, 0.0f, 200.0f}, vp, kScreen)->depth, 1.0f, 1e-4f);
    // Only the order is checked, since perspective depth is not linear in distance: these two come
    // out near 0.952 and 0.977.
    EXPECT_LT(worldToScreen({0.0f, 0.0f, 10.0f}, vp, kScreen)->depth,
              worldToScreen({0.0f, 0.0f, 20.0f}, vp, kScreen)->depth);
}

TEST(CameraMath, PoseViewMatchesLookAtForTheSameCamera)
{
    const glm::vec3 eye{3.0f, 8.0f, -6.0f};
    const glm::vec3 target{-1.0f, 2.0f, 10.0f};
    const glm::quat rotation = glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0.0f, 1.0f, 0.0f));
    // The pose's forward is the look direction, so both views must agree.
    EXPECT_NEAR(glm::length(rotation * glm::vec3(0.0f, 0.0f, 1.0f) - glm::normalize(target - eye)), 0.0f, 1e-5f);
    const glm::mat4 a = cameraViewMatrix(eye, rotation);
    const glm::mat4 b = cameraLookAt(eye, target);
    // glm matrices are indexed by column first, then row.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
}
} // namespace
} // namespace deepshaft
