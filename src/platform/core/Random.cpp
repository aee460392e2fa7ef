#include "platform/core/Random.h"

#include "platform/core/Assert.h"

#include <algorithm>
#include <cmath>

namespace deepshaft
{
Random::Random(std::uint32_t seed) : engine_(seed), seed_(seed) {}

Random Random::resumed(std::uint32_t seed, std::uint64_t draws)
{
    Random random(seed);
    random.engine_.discard(draws);
    random.draws_ = draws;
    return random;
}

std::uint32_t Random::draw()
{
    ++draws_;
    return static_cast<std::uint32_t>(engine_());
}

float Random::value01()
{
    // The top 24 bits over 2^24 - 1: every step is exact in a float and 1 itself comes up.
    constexpr float kSteps = 16777215.0f;
    return static_cast<float>(draw() >> 8) / kSteps;
}

float Random::range(float min, float max)
{
    DS_ASSERT(std::isfinite(min) && std::isfinite(max), "random range needs finite bounds");
    if (!std::isfinite(min) || !std::isfinite(max))
        return min;
    // Rounding in the blend may step a hair outside; keep the result within the bounds.
    const float value = min + (max - min) * value01();
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
        return min;

    // Draws above the largest multiple of the span are redrawn, so every value is equally likely.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    constexpr std::uint64_t kOutcomes = std::uint64_t{1} << 32;
    const std::uint64_t limit = kOutcomes - kOutcomes % span;
    std::uint64_t value = draw();
    while (value >= limit)
        value = draw();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(value % span));
}
} // namespace deepshaft
