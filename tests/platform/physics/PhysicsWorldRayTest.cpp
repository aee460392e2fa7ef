// PhysicsWorld's ray casts on the real physics engine: nearest hit, layers, triggers and lengths.
#include "platform/physics/PhysicsTestBodies.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace deepshaft
{
namespace
{
using test::addBox;

constexpr int kSurfaceLayer = 8;
constexpr int kPlayerLayer = 9;
const glm::vec3 kDown(0.0f, -1.0f, 0.0f);
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Three thin slabs stacked under the origin: tops at y = -2 (default layer), -5 (Surface) and
// -8 (ignore-raycast layer), each 10 x 1 x 10.
class PhysicsWorldRayTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        upper = addBox(world, BodyKind::Static, {0.0f, -2.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
        surface = addBox(world, BodyKind::Static, {0.0f, -5.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, kSurfaceLayer);
        ignored = addBox(world, BodyKind::Static, {0.0f, -8.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, kIgnoreRaycastLayer);
    }

    PhysicsWorld world;
    BodyId upper = kNoBody;
    BodyId surface = kNoBody;
    BodyId ignored = kNoBody;
};

TEST_F(PhysicsWorldRayTest, NearestHitGivesBodyPointNormalAndDistance)
{
    const std::optional<RayHit> hit = world.rayCast({1.0f, 0.0f, 2.0f}, {0.0f, -3.0f, 0.0f}, 100.0f, kAllLayers);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, upper);
    EXPECT_NEAR(hit->distance, 2.0f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hit->point.y, -2.0f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 2.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);

    // From below, the same slab shows its bottom face.
    const std::optional<RayHit> up = world.rayCast({0.0f, -4.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 100.0f, kAllLayers);
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->body, upper);
    EXPECT_NEAR(up->point.y, -3.0f, 1e-3f);
    EXPECT_NEAR(up->normal.y, -1.0f, 1e-4f);
}

struct MaskCase
{
    const char* name;
    std::uint32_t mask;
    float maxDistance;
    float hitTop; // expected top of the slab hit, or 1 for no hit
};

class PhysicsWorldRayMaskTest : public PhysicsWorldRayTest, public testing::WithParamInterface<MaskCase>
{
};

TEST_P(PhysicsWorldRayMaskTest, HitsOnlyTheLayersOfTheMaskWithinTheDistance)
{
    const MaskCase& c = GetParam();
    const std::optional<RayHit> hit = world.rayCast({0.0f, 0.0f, 0.0f}, kDown, c.maxDistance, c.mask);
    if (c.hitTop > 0.0f)
    {
        EXPECT_FALSE(hit.has_value()) << "hit at y " << hit->point.y;
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, c.hitTop, 1e-3f);
}

constexpr MaskCase kMaskCases[] = {
    {"AllLayersHitTheNearest", kAllLayers, 100.0f, -2.0f},
    {"SurfaceLayerAlone", layerBit(kSurfaceLayer), 100.0f, -5.0f},
    {"SurfaceLayerBeyondReach", layerBit(kSurfaceLayer), 4.9f, 1.0f},
    {"DefaultMaskSkipsIgnoreRaycast", kDefaultRayMask & ~layerBit(0) & ~layerBit(kSurfaceLayer), 100.0f, 1.0f},
    {"IgnoreRaycastLayerWhenAskedFor", layerBit(kIgnoreRaycastLayer), 100.0f, -8.0f},
    {"UnusedLayer", layerBit(kPlayerLayer), 100.0f, 1.0f},
    {"NoLayers", 0u, 100.0f, 1.0f},
    {"ShortOfTheNearest", kAllLayers, 1.9f, 1.0f},
};
INSTANTIATE_TEST_SUITE_P(, PhysicsWorldRayMaskTest, testing::ValuesIn(kMaskCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldRayTest, DefaultMaskFindsWhatLiesBelowTheIgnoredLayer)
{
    // With the two upper slabs gone, the default mask looks through the ignore-raycast slab.
    world.removeBody(upper);
    world.setEnabled(surface, false);
    const BodyId floor = addBox(world, BodyKind::Static, {0.0f, -20.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    const std::optional<RayHit> hit =
        world.rayCast({0.0f, 0.0f, 0.0f}, kDown, std::numeric_limits<float>::infinity(), kDefaultRayMask);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, floor);
    EXPECT_NEAR(hit->point.y, -20.0f, 1e-3f);
}

TEST_F(PhysicsWorldRayTest, TriggersAreHitUnlessExcluded)
{
    const BodyId trigger = addBox(world, BodyKind::Trigger, {0.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const std::optional<RayHit> withTriggers = world.rayCast({0.0f, 0.0f, 0.0f}, kDown, 100.0f, kAllLayers);
    ASSERT_TRUE(withTriggers.has_value());
    EXPECT_EQ(withTriggers->body, trigger);
    EXPECT_NEAR(withTriggers->point.y, -0.5f, 1e-3f);

    const std::optional<RayHit> without = world.rayCast({0.0f, 0.0f, 0.0f}, kDown, 100.0f, kAllLayers, false);
    ASSERT_TRUE(without.has_value());
    EXPECT_EQ(without->body, upper);
}

TEST_F(PhysicsWorldRayTest, SkipsBodiesThatContainTheOriginAndDisabledBodies)
{
    // A ray from inside the player's capsule does not find the capsule itself.
    const BodyId character = test::addCharacter(world, {0.0f, 0.0f, 0.0f}, kPlayerLayer);
    std::optional<RayHit> hit = world.rayCast({0.0f, 0.0f, 0.0f}, kDown, 100.0f, kAllLayers);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, upper);

    // From above, the capsule is in the way until it is disabled.
    hit = world.rayCast({0.0f, 5.0f, 0.0f}, kDown, 100.0f, kAllLayers);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, character);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
    world.setEnabled(character, false);
    hit = world.rayCast({0.0f, 5.0f, 0.0f}, kDown, 100.0f, kAllLayers);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, upper);
}

TEST_F(PhysicsWorldRayTest, SeesBodiesWhereSetPoseJustPutThem)
{
    // No step in between: the teleport alone must be enough for the query.
    world.setPose(upper, {0.0f, -1.5f, 0.0f}, kIdentity, glm::vec3(1.0f));
    std::optional<RayHit> hit = world.rayCast({0.0f, 0.0f, 0.0f}, kDown, 100.0f, kAllLayers);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, -1.0f, 1e-3f);

    // A body whose shape sits off its origin is hit where the shape is, and reports its origin back.
    BodyDesc desc;
    desc.kind = BodyKind::Static;
    desc.shape.size = {1.0f, 1.0f, 1.0f};
    desc.shape.center = {0.0f, 0.5f, 0.0f};
    desc.position = {20.0f, 0.0f, 0.0f};
    desc.scale = {1.0f, 2.0f, 1.0f};
    const BodyId offset = world.addBody(desc);
    hit = world.rayCast({20.0f, 10.0f, 0.0f}, kDown, 100.0f, kAllLayers);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, offset);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f); // centre at 1 (0.5 scaled by 2), half height 1
    EXPECT_EQ(world.position(offset), desc.position);
}

TEST_F(PhysicsWorldRayTest, UnlimitedRayFindsFarBodiesPrecisely)
{
    const BodyId deep = addBox(world, BodyKind::Static, {50.0f, -9000.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    const std::optional<RayHit> hit =
        world.rayCast({50.0f, 0.0f, 0.0f}, kDown, std::numeric_limits<float>::infinity(), kDefaultRayMask);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, deep);
    EXPECT_NEAR(hit->point.y, -9000.0f, 2e-3f);
    EXPECT_NEAR(hit->distance, 9000.0f, 2e-3f);
}
} // namespace
} // namespace deepshaft
