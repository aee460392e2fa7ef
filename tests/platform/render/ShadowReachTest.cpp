/*
 * Checks which instances need to cast or receive shadows, and the light-space boxes that this
 * decision works on. Role tests pass hand-made boxes, with z growing away from the light, and read
 * back one flag per instance in input order. The bounds test compares computed boxes with the
 * transformed vertices of the real primitive meshes.
 */
#include "platform/render/ShadowReach.h"

#include "platform/render/PrimitiveMeshes.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace deepshaft
{
namespace
{
LightSpaceBox box(glm::vec3 min, glm::vec3 max)
{
    return {min, max};
}

// The light's view along +z; the map covers -10..10 across and 0..20 in depth.
const LightSpaceBox kMap = box({-10.0f, -10.0f, 0.0f}, {10.0f, 10.0f, 20.0f});

struct RolesCase
{
    const char* name;
    LightSpaceBox caster;
    LightSpaceBox receiver;
    // False in every row. In the overlapping-depths row it matters: the receiver starts at 6,
    // before the caster ends at 7, so by depth alone the two could shadow each other.
    bool receiverMayCast;
    bool paired;
};

// The test passes a filter reach of 0.5. A caster starting at x = 5.3 is 0.3 from the floor's edge
// at 5 and pairs; one starting at 6 is a full unit away and does not. In depth, a caster starting
// at 8 where the receiver ends is already too far. In the last row the two boxes overlap each
// other, but only beyond the map's edge at 10.
const RolesCase kRolesCases[] = {
    {"CasterAboveItsFloor", box({-1, -1, 2}, {1, 1, 4}), box({-5, -5, 6}, {5, 5, 8}), false, true},
    {"BesideTheFloor", box({6, 6, 2}, {7, 7, 4}), box({-5, -5, 6}, {5, 5, 8}), false, false},
    {"WithinTheFilterReachOfTheEdge", box({5.3f, 0, 2}, {6, 1, 4}), box({-5, -5, 6}, {5, 5, 8}), false, true},
    {"BehindTheReceiver", box({-1, -1, 9}, {1, 1, 10}), box({-5, -5, 6}, {5, 5, 8}), false, false},
    {"CasterStartsWhereTheReceiverEnds", box({-1, -1, 8}, {1, 1, 10}), box({-5, -5, 6}, {5, 5, 8}), false, false},
    {"OverlappingDepths", box({-1, -1, 5}, {1, 1, 7}), box({-5, -5, 6}, {5, 5, 8}), false, true},
    {"CasterOutsideTheMap", box({-1, -1, -6}, {1, 1, -3}), box({-5, -5, 6}, {5, 5, 8}), false, false},
    {"ReceiverBeyondTheMap", box({-1, -1, 2}, {1, 1, 4}), box({-5, -5, 21}, {5, 5, 25}), false, false},
    {"ReceiverOffTheMapAcross", box({9, 9, 2}, {11, 11, 4}), box({10.5f, 10.5f, 6}, {14, 14, 8}), false, false},
};

class ShadowRolesTest : public testing::TestWithParam<RolesCase>
{
};

TEST_P(ShadowRolesTest, APairNeedsOverlapAcrossTheMapAndACasterNearerTheLight)
{
    const RolesCase& c = GetParam();
    const std::vector<LightSpaceBox> bounds{c.caster, c.receiver};
    // Both vectors run in parallel: index 0 is the caster and index 1 the receiver, and the flags
    // below use the same order.
    const std::vector<std::uint8_t> canCast{1, static_cast<std::uint8_t>(c.receiverMayCast)};
    ShadowRoles roles;
    assignShadowRoles(bounds, canCast, kMap, 0.5f, roles);
    EXPECT_EQ(roles.casts[0] != 0, c.paired);
    EXPECT_EQ(roles.receives[1] != 0, c.paired);
    EXPECT_EQ(roles.receives[0], 0) << "nothing lies between the caster and the light";
    EXPECT_EQ(roles.casts[1], 0) << "the receiver casts on nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, ShadowRolesTest, testing::ValuesIn(kRolesCases),
                         [](const testing::TestParamInfo<RolesCase>& info) { return std::string(info.param.name); });

TEST(ShadowRoles, BlendedInstancesReceiveButNeverCastAndNothingPairsWithItself)
{
    // A stack along the light: an opaque box over a blended one over the floor.
    const std::vector<LightSpaceBox> bounds{box({-1, -1, 2}, {1, 1, 3}), box({-1, -1, 4}, {1, 1, 5}),
                                            box({-5, -5, 6}, {5, 5, 8})};
    const std::vector<std::uint8_t> canCast{1, 0, 1};
    ShadowRoles roles;
    assignShadowRoles(bounds, canCast, kMap, 0.5f, roles);
    // The blended box lies over the floor but may not cast; the floor may cast but has nothing
    // behind it. Only the first box is left as a caster, and it shadows both others.
    EXPECT_EQ(roles.casts, (std::vector<std::uint8_t>{1, 0, 0}));
    EXPECT_EQ(roles.receives, (std::vector<std::uint8_t>{0, 1, 1}));

    // One instance alone casts on nothing.
    assignShadowRoles({bounds[2]}, {1}, kMap, 0.5f, roles);
    // The roles object still held three entries from the call before, so comparing whole vectors
    // also proves that old results are replaced, not kept or appended to.
    EXPECT_EQ(roles.casts, (std::vector<std::uint8_t>{0}));
    EXPECT_EQ(roles.receives, (std::vector<std::uint8_t>{0}));
}

TEST(LightSpaceBounds, HoldEveryCornerOfTheRotatedScaledPrimitive)
{
    // A pure rotation about a slanted axis, so no primitive axis lines up with the light's and a
    // bound that ignored rotation would fail.
    const glm::mat4 lightView = glm::mat4_cast(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1.0f, 2.0f, 0.5f))));
    glm::mat4 model = glm::translate(glm::mat4(1.0f), {3.0f, -2.0f, 7.0f});
    model = glm::rotate(model, 0.9f, glm::normalize(glm::vec3(0.3f, 1.0f, -0.4f)));
    model = glm::scale(model, {4.0f, 0.5f, 2.0f});
    for (MeshKind kind : {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder, MeshKind::Plane})
    {
        const LightSpaceBox b = lightSpaceBounds(lightView, model, kind);
        const MeshData mesh = makePrimitiveMesh(kind);
        glm::vec3 low(1e9f), high(-1e9f);
        for (const MeshVertex& v : mesh.vertices)
        {
            const glm::vec3 p{lightView * model * glm::vec4(v.position, 1.0f)};
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        SCOPED_TRACE(static_cast<int>(kind));
        for (int axis = 0; axis < 3; ++axis)
        {
            // One-sided on purpose: a round shape's box may be larger than its mesh, but a vertex
            // outside it could lose its shadow.
            EXPECT_LE(b.min[axis], low[axis] + 1e-4f);
            EXPECT_GE(b.max[axis], high[axis] - 1e-4f);
        }
        // A box's bounds are the corners' own, no looser.
        if (kind == MeshKind::Box)
            for (int axis = 0; axis < 3; ++axis)
            {
                EXPECT_NEAR(b.min[axis], low[axis], 1e-4f);
                EXPECT_NEAR(b.max[axis], high[axis], 1e-4f);
            }
    }
}
} // namespace
} // namespace deepshaft
