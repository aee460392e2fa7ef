/*
 * Tests sphere and box culling against a camera's view volume, and the scaling of a bounding
 * radius. One helper multiplies projection by view and extracts the frustum, so the matrix
 * conventions are exercised together with the plane tests. Sphere cases come from a table; the box
 * and rotation tests build their frustum through the same helper.
 */
#include "platform/render/Frustum.h"

#include "platform/render/CameraMath.h"

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>

namespace deepshaft
{
namespace
{
// A camera at the origin looking along +z: 60 degree vertical view, square screen, 0.3 to 100 units.
Frustum forwardFrustum(const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
{
    // The view matrix applies first, so the planes taken from the product lie in world space.
    const glm::mat4 vp = cameraProjection({60.0f, 0.3f, 100.0f}, 1.0f) * cameraViewMatrix({}, rotation);
    return Frustum::fromViewProjection(vp);
}

struct SphereCase
{
    const char* name;
    glm::vec3 centre;
    float radius;
    bool visible;
};

// Distance to a side plane counts at right angles to it, not along x. For x = 6.5 it is (6.5 -
// 5.77) * cos(30 deg) = 0.63, under the radius of 1; for x = 7.5 it is 1.5, so that sphere stays
// out.
const SphereCase kSphereCases[] = {
    {"InsideAhead", {0.0f, 0.0f, 10.0f}, 0.5f, true},
    {"LargerThanTheView", {0.0f, 0.0f, 10.0f}, 500.0f, true},
    {"FarToTheLeft", {-100.0f, 0.0f, 10.0f}, 1.0f, false},
    {"FarAbove", {0.0f, 60.0f, 10.0f}, 1.0f, false},
    {"Behind", {0.0f, 0.0f, -5.0f}, 1.0f, false},
    {"BeyondTheFarPlane", {0.0f, 0.0f, 120.0f}, 5.0f, false},
    // tan(30 deg) * 10 = 5.77: a centre at x = 6.5 is outside, its radius reaches back in.
    {"CentreOutsideButReachingIn", {6.5f, 0.0f, 10.0f}, 1.0f, true},
    {"JustOutsideTheSide", {7.5f, 0.0f, 10.0f}, 1.0f, false},
    {"StraddlingTheNearPlane", {0.0f, 0.0f, -0.5f}, 1.0f, true},
};

class FrustumSphere : public testing::TestWithParam<SphereCase>
{
};

TEST_P(FrustumSphere, SphereVisibilityFollowsTheViewVolume)
{
    const SphereCase& c = GetParam();
    EXPECT_EQ(forwardFrustum().intersectsSphere(c.centre, c.radius), c.visible);
}

INSTANTIATE_TEST_SUITE_P(Frustum, FrustumSphere, testing::ValuesIn(kSphereCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Frustum, BoxVisibilityFollowsTheViewVolume)
{
    const Frustum f = forwardFrustum();
    EXPECT_TRUE(f.intersectsBox({-1.0f, -1.0f, 9.0f}, {1.0f, 1.0f, 11.0f}));
    EXPECT_FALSE(f.intersectsBox({-1.0f, -1.0f, -11.0f}, {1.0f, 1.0f, -9.0f})) << "behind";
    EXPECT_FALSE(f.intersectsBox({20.0f, -1.0f, 9.0f}, {22.0f, 1.0f, 11.0f})) << "right of the view";
    // A long platform reaching in from the side is visible although all its corners lie outside planes.
    EXPECT_TRUE(f.intersectsBox({-50.0f, -0.5f, 20.0f}, {50.0f, 0.5f, 22.0f}));
}

TEST(Frustum, FollowsTheCameraRotation)
{
    // A quarter turn about +y carries the view direction from +z to +x, so the point that was
    // ahead must drop out.
    const Frustum f = forwardFrustum(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(f.intersectsSphere({10.0f, 0.0f, 0.0f}, 0.5f));
    EXPECT_FALSE(f.intersectsSphere({0.0f, 0.0f, 10.0f}, 0.5f));
    EXPECT_FALSE(f.intersectsSphere({-10.0f, 0.0f, 0.0f}, 0.5f));
}

TEST(Frustum, BoundingRadiusGrowsWithTheLargestScale)
{
    glm::mat4 model = glm::translate(glm::mat4(1.0f), {5.0f, 0.0f, 0.0f});
    model = glm::rotate(model, 0.7f, glm::vec3(0.0f, 1.0f, 0.0f));
    model = glm::scale(model, {10.0f, 0.5f, 4.0f});
    // Rotation and translation keep lengths, so the largest axis scale decides: 0.8660254, half a
    // unit cube's diagonal, times 10.
    EXPECT_NEAR(scaledBoundingRadius(model, 0.8660254f), 8.660254f, 1e-4f);
}
} // namespace
} // namespace deepshaft
