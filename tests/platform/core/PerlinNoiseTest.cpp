// The gradient noise behind the camera shake: range, centre, smoothness, repetition.
#include "platform/core/PerlinNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace deepshaft
{
TEST(PerlinNoise, StaysWithinZeroToOneAndCentresOnAHalf)
{
    double sum = 0.0;
    double sumSquares = 0.0;
    float low = 1.0f;
    float high = 0.0f;
    int count = 0;
    for (float x = -40.0f; x < 40.0f; x += 0.173f)
        for (float y = -40.0f; y < 40.0f; y += 0.191f)
        {
            const float n = perlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            low = std::min(low, n);
            high = std::max(high, n);
            sum += n;
            sumSquares += static_cast<double>(n) * n;
            ++count;
        }
    const double mean = sum / count;
    const double spread = std::sqrt(sumSquares / count - mean * mean);
    EXPECT_NEAR(mean, 0.5, 0.02);
    // It must actually wander: a shake of 2N - 1 should reach well toward both ends.
    EXPECT_GT(spread, 0.08);
    EXPECT_LT(low, 0.2f);
    EXPECT_GT(high, 0.8f);
}

TEST(PerlinNoise, IsExactlyAHalfOnWholeNumbers)
{
    for (int x = -5; x <= 5; ++x)
        for (int y = -5; y <= 5; ++y)
            EXPECT_EQ(perlinNoise(static_cast<float>(x), static_cast<float>(y)), 0.5f) << x << ", " << y;
}

// Small steps give small changes everywhere, across cell borders too: no jumps in the shake.
TEST(PerlinNoise, SmallStepsGiveSmallChanges)
{
    const float step = 1e-3f;
    for (float x = -3.0f; x < 3.0f; x += 0.0371f)
        for (float y = -3.0f; y < 3.0f; y += 0.0413f)
        {
            const float n = perlinNoise(x, y);
            EXPECT_LT(std::fabs(perlinNoise(x + step, y) - n), 0.005f) << x << ", " << y;
            EXPECT_LT(std::fabs(perlinNoise(x, y + step) - n), 0.005f) << x << ", " << y;
        }
    // Right at a border, from both sides.
    EXPECT_NEAR(perlinNoise(2.0f - 1e-4f, 0.3f), perlinNoise(2.0f + 1e-4f, 0.3f), 1e-3f);
}

TEST(PerlinNoise, ShakeChannelsOneApartDiffer)
{
    // The six shake channels use x = seed + 0..5 with the same y; they must not move in lockstep.
    int differing = 0;
    for (float y = 0.05f; y < 10.0f; y += 0.37f)
        for (int channel = 1; channel < 6; ++channel)
            differing += std::fabs(perlinNoise(0.42f + channel, y) - perlinNoise(0.42f, y)) > 1e-4f ? 1 : 0;
    EXPECT_GT(differing, 100);
}

TEST(PerlinNoise, RepeatsEvery256Units)
{
    for (float x = 0.1f; x < 5.0f; x += 0.7f)
        EXPECT_NEAR(perlinNoise(x + 256.0f, 3.3f), perlinNoise(x, 3.3f), 1e-4f) << x;
}

TEST(PerlinNoise, HugeAndNonFiniteInputsStayInRange)
{
    const float inputs[] = {1e9f,
                            -1e9f,
                            3.0e38f,
                            -3.0e38f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float x : inputs)
    {
        const float n = perlinNoise(x, 0.5f);
        EXPECT_GE(n, 0.0f) << x;
        EXPECT_LE(n, 1.0f) << x;
    }
    EXPECT_EQ(perlinNoise(std::numeric_limits<float>::quiet_NaN(), 0.5f), 0.5f);
}
} // namespace deepshaft
