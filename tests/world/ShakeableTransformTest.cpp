#include "world/ShakeableTransform.h"

#include "platform/core/MathUtil.h"

#include "support/SceneHarness.h"
#include "world/WorldTestSteps.h"

#include <glm/gtc/noise.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace deepshaft::test
{
namespace
{
// The pose the shake writes for a strength at the game clock now, computed from the noise directly.
struct ShakePose
{
    glm::vec3 position;
    glm::quat rotation;
};

ShakePose expectedPose(const ShakeableTransform& s, float strength, double clock)
{
    const float y = static_cast<float>(clock * static_cast<double>(s.frequency));
    auto n = [&](float channel) { return glm::perlin(glm::vec2(s.seed + channel, y), glm::vec2(256.0f)); };
    const glm::vec3 position = s.maximumTranslationShake * glm::vec3(n(0.0f), n(1.0f), n(2.0f)) * strength;
    const glm::vec3 angles = s.maximumAngularShake * glm::vec3(n(3.0f), n(4.0f), n(5.0f)) * strength;
    return {position, eulerDegrees(angles)};
}

void expectPose(const SceneObject& o, const ShakePose& expected)
{
    const glm::vec3 p = o.transform().localPosition();
    EXPECT_NEAR(p.x, expected.position.x, 1e-5f);
    EXPECT_NEAR(p.y, expected.position.y, 1e-5f);
    EXPECT_NEAR(p.z, expected.position.z, 1e-5f);
    // A quaternion and its negation are the same turn, so the sign of the dot product is dropped.
    EXPECT_NEAR(std::abs(glm::dot(o.transform().localRotation(), expected.rotation)), 1.0f, 1e-6f);
}

struct StressCase
{
    const char* name;
    float trauma;
    float stress;
    float expected;
};
// Names the case in failure messages.
void PrintTo(const StressCase& c, std::ostream* os)
{
    *os << c.name;
}
// Sums outside the range are cut off: 0.9 + 0.3 gives 1, and 0.5 - 0.8 gives 0.
constexpr StressCase kStressCases[] = {
    {"FullStressOnCalm", 0.0f, 1.0f, 1.0f},
    {"SecondFullStressStaysAtOne", 1.0f, 1.0f, 1.0f},
    {"ClampedAtOneNotAbove", 0.9f, 0.3f, 1.0f},
    {"AddsBelowOne", 0.2f, 0.3f, 0.5f},
    {"NegativeStressCalmsDownToZero", 0.5f, -0.8f, 0.0f},
};
class ShakeableTransformStressTest : public testing::TestWithParam<StressCase>
{
};
} // namespace

TEST_P(ShakeableTransformStressTest, InduceStressKeepsTraumaWithinZeroToOne)
{
    const StressCase& c = GetParam();
    SceneHarness h("world_shake.json");
    ASSERT_TRUE(h.started()) << logText(h);
    ShakeableTransform& shake = h.get<ShakeableTransform>("CameraMarker");
    shake.trauma = c.trauma;

    // No frame runs between this call and the check, since a frame would also take its decay off
    // the trauma.
    shake.InduceStress(c.stress);

    EXPECT_FLOAT_EQ(shake.trauma, c.expected);
}
INSTANTIATE_TEST_SUITE_P(Table, ShakeableTransformStressTest, testing::ValuesIn(kStressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShakeableTransform, EachObjectDrawsItsOwnSeedAtCreation)
{
    SceneHarness h("world_shake.json");
    ASSERT_TRUE(h.started()) << logText(h);
    const float a = h.get<ShakeableTransform>("CameraMarker").seed;
    const float b = h.get<ShakeableTransform>("SteepMarker").seed;
    EXPECT_GE(a, 0.0f);
    EXPECT_LE(a, 1.0f);
    EXPECT_GE(b, 0.0f);
    EXPECT_LE(b, 1.0f);
    // With equal seeds, both objects would read the same noise tracks.
    EXPECT_NE(a, b);
}

TEST(ShakeableTransform, CalmMarkerSitsAtItsRestPose)
{
    SceneHarness h("world_shake.json");
    ASSERT_TRUE(h.started()) << logText(h);
    SceneObject marker = h.find("CameraMarker"); // placed at (3, 4, 5) turned (10, 20, 30) by scene data

    h.frame();

    // Rest means zero local position and no turn, not the placement from the scene data, so even a
    // calm object has its local pose overwritten.
    EXPECT_EQ(marker.transform().localPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(std::abs(marker.transform().localRotation().w), 1.0f, 1e-7f);
}

TEST(ShakeableTransform, FrameAfterFullStressShakesAtFullStrengthThenDecays)
{
    SceneHarness h("world_shake.json"); // no game manager: time scale 1, so a 0.1 s frame is 0.1 s of game time
    ASSERT_TRUE(h.started()) << logText(h);
    ShakeableTransform& shake = h.get<ShakeableTransform>("CameraMarker");
    SceneObject marker = h.find("CameraMarker");
    h.frame();

    shake.InduceStress(1.0f);
    h.frame(1, 0.1f);

    // The frame writes its pose from the trauma it starts with and decays it afterwards: strength
    // is 1 here, although trauma is already 0.9 when the frame ends.
    const ShakePose expected = expectedPose(shake, 1.0f, h.scene().time().clock());
    ASSERT_GT(glm::length(expected.position), 0.01f) << "the noise sample should move the marker";
    expectPose(marker, expected);
    EXPECT_NEAR(shake.trauma, 0.9f, 1e-6f);

    // Linear decay: a stress of 1 dies out after one second of game time, and the marker is back at rest.
    h.frame(9, 0.1f);
    EXPECT_NEAR(shake.trauma, 0.0f, 1e-5f);
    // Nine float subtractions of 0.1 may leave a tiny rest of trauma. One more frame brings it to
    // exactly 0 but can still write a pose from that rest, so a second frame is needed for the
    // exact zero position.
    h.frame(2, 0.1f);
    EXPECT_EQ(shake.trauma, 0.0f);
    EXPECT_EQ(marker.transform().localPosition(), glm::vec3(0.0f));
}

TEST(ShakeableTransform, ExponentTurnsTraumaIntoStrength)
{
    SceneHarness h("world_shake.json");
    ASSERT_TRUE(h.started()) << logText(h);
    ShakeableTransform& shake = h.get<ShakeableTransform>("SteepMarker"); // exponent 2
    h.frame();
    shake.trauma = 0.5f;

    h.frame(1, 0.1f);

    // Strength is 0.5 squared, 0.25. Using the trauma left after the decay would give 0.4 squared,
    // 0.16.
    expectPose(h.find("SteepMarker"), expectedPose(shake, 0.25f, h.scene().time().clock()));
    EXPECT_NEAR(shake.trauma, 0.4f, 1e-6f);
}

TEST(ShakeableTransform, FreezesWhileTheGameIsPaused)
{
    SceneHarness h("world_shake.json");
    ASSERT_TRUE(h.started()) << logText(h);
    ShakeableTransform& shake = h.get<ShakeableTransform>("CameraMarker");
    SceneObject marker = h.find("CameraMarker");
    h.frame();
    shake.InduceStress(1.0f);
    h.frame(1, 0.1f);

    // Neither the clock nor the trauma moves, so every paused frame writes the same pose.
    h.scene().time().setTimeScale(0.0f);
    h.frame();
    const glm::vec3 held = marker.transform().localPosition();
    ASSERT_NE(held, glm::vec3(0.0f));
    h.frame(10);

    EXPECT_NEAR(shake.trauma, 0.9f, 1e-6f);
    EXPECT_EQ(marker.transform().localPosition(), held);
}
// Held at full trauma the marker wanders over its whole range on every axis and never past it, each
// axis on its own course: the shake reads as a tremble, not as one slide along a diagonal.
TEST(ShakeableTransform, FullTraumaWandersOverTheWholeRangeOfEachAxisOnItsOwn)
{
    SceneHarness h("world_shake.json");
    ASSERT_TRUE(h.started()) << logText(h);
    ShakeableTransform& shake = h.get<ShakeableTransform>("CameraMarker"); // at most 1 unit per axis
    SceneObject marker = h.find("CameraMarker");
    h.frame();

    glm::vec3 low(0.0f), high(0.0f);
    int apart = 0;
    constexpr int kFrames = 600;
    for (int i = 0; i < kFrames; ++i)
    {
        shake.InduceStress(1.0f);
        h.frame();
        const glm::vec3 p = marker.transform().localPosition();
        for (int axis = 0; axis < 3; ++axis)
            ASSERT_LE(std::abs(p[axis]), 1.0f) << "frame " << i << ", axis " << axis;
        low = glm::min(low, p);
        high = glm::max(high, p);
        apart += std::abs(p.x - p.y) > 0.05f && std::abs(p.y - p.z) > 0.05f ? 1 : 0;
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_LT(low[axis], -0.4f) << "axis " << axis;
        EXPECT_GT(high[axis], 0.4f) << "axis " << axis;
    }
    EXPECT_GT(apart, kFrames / 2);
}

// From one frame to the next at a high frame rate the marker moves a little, never jumps.
TEST(ShakeableTransform, MovesSmoothlyBetweenCloseFrames)
{
    SceneHarness h("world_shake.json");
    ASSERT_TRUE(h.started()) << logText(h);
    ShakeableTransform& shake = h.get<ShakeableTransform>("CameraMarker");
    SceneObject marker = h.find("CameraMarker");
    h.frame();
    shake.InduceStress(1.0f);
    h.frame(1, 1e-3f);
    for (int i = 0; i < 2000; ++i)
    {
        const glm::vec3 before = marker.transform().localPosition();
        shake.trauma = 1.0f;
        h.frame(1, 1e-3f); // 0.025 noise units
        ASSERT_LT(glm::length(marker.transform().localPosition() - before), 0.15f) << "frame " << i;
    }
}
} // namespace deepshaft::test
