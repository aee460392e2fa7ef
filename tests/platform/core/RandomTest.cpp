// Seeded random numbers: fixed sequences per seed, bounds and evenness of each kind of draw.
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace deepshaft
{
// The Mersenne Twister's output for a seed is fixed by the C++ standard (seed 1 first gives
// 1791095845), so the first value pins the mapping to floats on every compiler.
TEST(Random, FirstValueFollowsFromTheGeneratorOutput)
{
    Random random(1);
    // Dropping the low 8 bits leaves 24, which a float holds exactly: 1791095845 >> 8 is 6996468,
    // and divided by 16777215 (2^24 - 1) that is about 0.417. With this divisor the largest draw
    // gives exactly 1.
    EXPECT_EQ(random.value01(), static_cast<float>(1791095845u >> 8) / 16777215.0f);
    // A generator built without a seed must behave as if seeded with 1.
    Random byDefault;
    EXPECT_EQ(byDefault.value01(), static_cast<float>(1791095845u >> 8) / 16777215.0f);
}

TEST(Random, SameSeedGivesTheSameSequence)
{
    Random a(424242);
    Random b(424242);
    Random other(424243);
    int differences = 0;
    for (int i = 0; i < 1000; ++i)
    {
        // Kept in a variable because another call would advance a and put it out of step with b.
        // The two must make the same draws in the same order.
        const float value = a.value01();
        ASSERT_EQ(value, b.value01());
        ASSERT_EQ(a.range(-5, 17), b.range(-5, 17));
        ASSERT_EQ(a.range(-2.0f, 3.0f), b.range(-2.0f, 3.0f));
        differences += value != other.value01() ? 1 : 0;
    }
    // Neighbouring seeds must give unrelated values; the ten spared rounds allow for chance
    // matches.
    EXPECT_GT(differences, 990);
}

TEST(Random, Value01IsEvenOverZeroToOne)
{
    Random random(99);
    std::array<int, 10> buckets{};
    const int draws = 200000;
    for (int i = 0; i < draws; ++i)
    {
        const float v = random.value01();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // Scales to a bucket number, so 0.37 becomes 3.7 and lands in bucket 3. A draw of exactly
        // 1 would give 10, one past the array, so it is capped into bucket 9.
        ++buckets[static_cast<std::size_t>(std::min(v * 10.0f, 9.0f))];
    }
    for (int count : buckets)
        EXPECT_NEAR(count, draws / 10, draws / 100); // within 10% of even
}

TEST(Random, FloatRangeStaysWithinBothBoundsEitherWayRound)
{
    Random random(5);
    float low = 10.0f;
    float high = -10.0f;
    for (int i = 0; i < 100000; ++i)
    {
        const float v = random.range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        low = std::min(low, v);
        high = std::max(high, v);
        const float reversed = random.range(2.5f, -1.5f);
        ASSERT_GE(reversed, -1.5f);
        ASSERT_LE(reversed, 2.5f);
    }
    // The last 0.01 at each end is 1/400 of the width of 4, so about 250 of the 100000 draws
    // should land there.
    EXPECT_LT(low, -1.49f);
    EXPECT_GT(high, 2.49f);
    EXPECT_EQ(random.range(3.0f, 3.0f), 3.0f);
}

TEST(Random, IntRangeHitsEveryValueBelowTheEndEvenly)
{
    Random random(2024);
    std::array<int, 7> counts{};
    const int draws = 70000;
    for (int i = 0; i < draws; ++i)
    {
        // The end is excluded, which leaves seven values, -3 to 3; adding 3 maps them to indexes 0
        // to 6.
        const int v = random.range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        ++counts[static_cast<std::size_t>(v + 3)];
    }
    for (int count : counts)
        EXPECT_NEAR(count, draws / 7, draws / 70);
}

TEST(Random, IntRangeEdges)
{
    Random random(8);
    EXPECT_EQ(random.range(0, 1), 0);
    EXPECT_EQ(random.range(4, 4), 4); // empty range: its start
    EXPECT_EQ(random.range(9, 2), 9); // reversed range: its start
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i)
    {
        // The width of this range, 2^32 - 1, does not fit in an int, so a span computed in int
        // would overflow. Seeing both signs shows that the draws reach both halves.
        const int v = random.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(v, std::numeric_limits<int>::max());
        sawNegative = sawNegative || v < 0;
        sawPositive = sawPositive || v > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}
} // namespace deepshaft
