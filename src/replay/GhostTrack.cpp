/*
 * Looks up and measures a track of evenly spaced samples, and turns one into bytes and back. The
 * encoder and decoder share one layout, an 18-byte header followed by 16 bytes a sample, built by
 * put32 and get32 with the low byte first. The decoder compares the total size with the sample
 * count before it reads a sample, and refuses an empty track, for which at() has no answer.
 */
#include "replay/GhostTrack.h"

#include "platform/core/BitCast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace deepshaft
{
namespace
{
constexpr std::array<std::uint8_t, 4> kMagic{'D', 'S', 'G', 'H'};
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 4 + 2 + 4 + 4 + 4;
constexpr std::size_t kSampleBytes = 16;

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Does no bounds check: the caller must know that four bytes start at `at`.
std::uint32_t get32(std::span<const std::uint8_t> in, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}

float lerpAngle(float a, float b, float t)
{
    // The turn goes the short way round: from 350 to 10 the difference of -340 becomes 20, so
    // halfway gives 360. The result is not wrapped back into one circle.
    const float turn = std::remainder(b - a, 360.0f);
    return a + turn * t;
}
} // namespace

GhostSample GhostTrack::at(double seconds) const
{
    // 0.25 s is about place 2.5, so samples 2 and 3 are mixed half and half; a negative time
    // counts as the start.
    const double place = std::max(0.0, seconds) / static_cast<double>(kGhostStepSeconds);
    const auto index = static_cast<std::size_t>(place);
    if (index + 1 >= samples.size())
        return samples.back();
    const auto t = static_cast<float>(place - static_cast<double>(index));
    const GhostSample& a = samples[index];
    const GhostSample& b = samples[index + 1];
    return {glm::mix(a.position, b.position, t), lerpAngle(a.yawDegrees, b.yawDegrees, t)};
}

double GhostTrack::seconds() const
{
    // n samples span n - 1 steps; without the empty test, size() - 1 would wrap around.
    return samples.empty() ? 0.0 : static_cast<double>(samples.size() - 1) * static_cast<double>(kGhostStepSeconds);
}

std::vector<std::uint8_t> encodeGhostTrack(const GhostTrack& track)
{
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    out.push_back(static_cast<std::uint8_t>(kVersion));
    out.push_back(static_cast<std::uint8_t>(kVersion >> 8));
    put32(out, static_cast<std::uint32_t>(track.character));
    put32(out, bitCast<std::uint32_t>(track.depthKm));
    put32(out, static_cast<std::uint32_t>(track.samples.size()));
    for (const GhostSample& s : track.samples)
        for (const float v : {s.position.x, s.position.y, s.position.z, s.yawDegrees})
            put32(out, bitCast<std::uint32_t>(v));
    return out;
}

Result<GhostTrack> decodeGhostTrack(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < kHeaderBytes || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return Error{"not a ghost track"};
    const auto version = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
    if (version != kVersion)
        return Error{"a ghost track of version " + std::to_string(version)};
    GhostTrack track;
    track.character = static_cast<std::int32_t>(get32(bytes, 6));
    track.depthKm = bitCast<float>(get32(bytes, 10));
    const std::uint32_t count = get32(bytes, 14);
    // Two samples need exactly 18 + 32 = 50 bytes. This also bounds the reserve below by bytes
    // really present.
    if (count == 0 || count > kGhostMaxSamples || bytes.size() != kHeaderBytes + std::size_t{count} * kSampleBytes)
        return Error{"a ghost track whose samples do not fill it"};
    if (!std::isfinite(track.depthKm))
        return Error{"a ghost track with no depth"};
    track.samples.reserve(count);
    for (std::size_t at = kHeaderBytes; at < bytes.size(); at += kSampleBytes)
    {
        GhostSample s{{bitCast<float>(get32(bytes, at)), bitCast<float>(get32(bytes, at + 4)),
                       bitCast<float>(get32(bytes, at + 8))},
                      bitCast<float>(get32(bytes, at + 12))};
        if (!std::isfinite(s.position.x) || !std::isfinite(s.position.y) || !std::isfinite(s.position.z) ||
            !std::isfinite(s.yawDegrees))
            return Error{"a ghost track with a sample that is not a place"};
        track.samples.push_back(s);
    }
    return track;
}
} // namespace deepshaft
