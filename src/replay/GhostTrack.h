// Where a run's character was, every tenth of a second of game time from its first input: what the ghost of the
// best run follows. Kept beside best.replay as best.ghost ("DSGH", version, character, depth, step, samples of
// position and facing), read strictly: a damaged or foreign file is no track.
#pragma once
#include "platform/core/Result.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace deepshaft
{
constexpr float kGhostStepSeconds = 0.1f;            // game seconds between two samples
constexpr std::uint32_t kGhostMaxSamples = 1u << 22; // about 116 hours of play

struct GhostSample
{
    glm::vec3 position{0.0f};
    float yawDegrees = 0.0f;
};

struct GhostTrack
{
    std::int32_t character = 0; // the roster index of the run's character
    float depthKm = 0.0f;       // the run's deepest depth
    std::vector<GhostSample> samples;

    // Where the character was `seconds` of game time after the first input, between the two nearest samples;
    // at the last sample once the track has ended. Call only with samples.
    GhostSample at(double seconds) const;
    // Game seconds the track covers.
    double seconds() const;
};

std::vector<std::uint8_t> encodeGhostTrack(const GhostTrack& track);
Result<GhostTrack> decodeGhostTrack(std::span<const std::uint8_t> bytes);
} // namespace deepshaft
