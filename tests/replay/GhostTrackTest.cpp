// The best run's track: where the ghost is between samples, and a damaged track refused.
#include "replay/GhostTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace deepshaft
{
namespace
{
// Samples carry no time of their own: their place in the list gives it, 0.1 s apart, so these
// three span 0.2 s. The first two yaws, 350 and 10 degrees, lie on either side of the wrap, where
// a plain average would give 180 instead of 0.
GhostTrack track()
{
    GhostTrack t;
    t.character = 3;
    t.depthKm = 4.21f;
    t.samples = {{{0.0f, 10.0f, 0.0f}, 350.0f}, {{1.0f, 8.0f, 0.0f}, 10.0f}, {{3.0f, 4.0f, -2.0f}, 90.0f}};
    return t;
}

TEST(GhostTrack, FollowsTheRunBetweenSamplesAndStaysAtItsEnd)
{
    const GhostTrack t = track();
    const GhostSample mid = t.at(0.05);
    EXPECT_NEAR(mid.position.x, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.position.y, 9.0f, 1e-5f);
    // The facing turns the short way, through 0 degrees.
    EXPECT_NEAR(std::remainder(mid.yawDegrees, 360.0f), 0.0f, 1e-3f);
    // 0.15 s is halfway from the second sample to the third, so x is halfway from 1 to 3.
    EXPECT_NEAR(t.at(0.15).position.x, 2.0f, 1e-5f);
    // Times past either end clamp to the end sample instead of extrapolating, so these positions
    // match exactly.
    EXPECT_EQ(t.at(99.0).position, t.samples.back().position);
    EXPECT_EQ(t.at(-1.0).position, t.samples.front().position);
    EXPECT_NEAR(t.seconds(), 0.2, 1e-6);
}

TEST(GhostTrack, RoundTripsAndRefusesWhatIsNoTrack)
{
    const std::vector<std::uint8_t> bytes = encodeGhostTrack(track());
    const Result<GhostTrack> back = decodeGhostTrack(bytes);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().character, 3);
    EXPECT_EQ(back.value().depthKm, 4.21f);
    ASSERT_EQ(back.value().samples.size(), 3u);
    EXPECT_EQ(back.value().samples[2].position, track().samples[2].position);

    // Each shorter prefix, the empty one included, has to fail, and so does one spare byte at the
    // end.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(decodeGhostTrack(std::span(bytes).first(size)).ok()) << size;
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(decodeGhostTrack(longer).ok());
    // A single coordinate that is not a number, even in a middle sample, refuses the entire track.
    GhostTrack nan = track();
    nan.samples[1].position.y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(decodeGhostTrack(encodeGhostTrack(nan)).ok());
    std::vector<std::uint8_t> foreign = bytes;
    foreign[2] = 'X';
    EXPECT_FALSE(decodeGhostTrack(foreign).ok());
}
} // namespace
} // namespace deepshaft
