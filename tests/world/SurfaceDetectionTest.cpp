#include "world/SurfaceDetection.h"

#include "platform/render/OutlineHighlight.h"

#include "support/SceneHarness.h"
#include "world/WorldTestSteps.h"

#include <gtest/gtest.h>

namespace deepshaft::test
{
namespace
{
// world_surfaces.json lays things out along x, 5 units below the detector's height:
//   x 0  SurfaceA (tag Surface, default layer) under LitA
//   x 10 SurfaceB (tag Surface, layer Surface) under LitB
//   x 20 Rock (no tag) under RockHolder
//   x 30 nothing
//   x 40 SurfaceC under LitC, with Veil above it on the layer rays ignore
class SurfaceDetectionTest : public testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(h.started()) << logText(h); }

    // Puts the detector above x and lets one physics step cast its ray.
    void hoverAt(float x)
    {
        h.find("Detector").transform().setWorldPosition({x, 5.0f, 0.0f});
        physicsSteps(h, 1);
    }
    bool lit(const char* name) { return h.get<OutlineHighlight>(name).enabled(); }

    SceneHarness h{"world_surfaces.json"};
};
} // namespace

TEST_F(SurfaceDetectionTest, LightsTheParentOfATaggedSurfaceOnAnyLayer)
{
    hoverAt(0.0f);
    EXPECT_TRUE(lit("LitA"));
    EXPECT_FALSE(lit("LitB"));

    // A new surface is lit, and the one lit before is left as it is.
    hoverAt(10.0f);
    EXPECT_TRUE(lit("LitB"));
    EXPECT_TRUE(lit("LitA"));
}

TEST_F(SurfaceDetectionTest, UntaggedObjectBelowSwitchesTheLastLitObjectOff)
{
    hoverAt(0.0f);
    hoverAt(10.0f);
    hoverAt(20.0f);

    EXPECT_FALSE(lit("LitB"));
    EXPECT_TRUE(lit("LitA")); // only the last lit object goes off
    EXPECT_FALSE(lit("RockHolder"));

    // The last lit object stays remembered: lit again from elsewhere, it goes off again over the rock.
    h.get<OutlineHighlight>("LitB").setEnabled(true);
    hoverAt(20.0f);
    EXPECT_FALSE(lit("LitB"));
}

TEST_F(SurfaceDetectionTest, EmptySpaceBelowChangesNothing)
{
    hoverAt(0.0f);
    hoverAt(30.0f);
    physicsSteps(h, 10);
    EXPECT_TRUE(lit("LitA"));
}

TEST_F(SurfaceDetectionTest, RaysPassThroughObjectsOnTheIgnoredLayer)
{
    hoverAt(40.0f);
    EXPECT_TRUE(lit("LitC"));
}

TEST_F(SurfaceDetectionTest, FindsSurfacesFarBelow)
{
    // No length limit: a surface 5000 units down is still found.
    h.find("Detector").transform().setWorldPosition({0.0f, 5000.0f, 0.0f});
    physicsSteps(h, 1);
    EXPECT_TRUE(lit("LitA"));
}
} // namespace deepshaft::test
