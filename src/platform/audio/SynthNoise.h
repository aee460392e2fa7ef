// The synthesizers' noise: a small deterministic source (xorshift32) of values in -1..1, so the same
// sound always gives the same samples.
#pragma once
#include <cstdint>

namespace deepshaft
{
class SynthNoise
{
  public:
    explicit SynthNoise(std::uint32_t seed = 0x9e3779b9u) : state_(seed != 0 ? seed : 1u) {}
    float next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};
} // namespace deepshaft
