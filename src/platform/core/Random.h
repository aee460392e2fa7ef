// Seeded random numbers for gameplay choices (fireball launch points, shake seeds).
#pragma once
#include <cstdint>
#include <random>

namespace deepshaft
{
// A Mersenne Twister with its own mapping to floats and integers. The standard fixes the generator's
// output for a seed but leaves its distributions to each library, so the mapping is done here: the
// same seed gives the same numbers on every run, compiler and platform.
class Random
{
  public:
    explicit Random(std::uint32_t seed = 1);

    // Uniform over 2^24 evenly spaced values from 0 to 1, both ends included.
    float value01();
    // Uniform from min to max, both included; min above max works the same way round.
    float range(float min, float max);
    // Uniform integer from min up to, but not including, maxExclusive; min when that range is empty.
    int range(int min, int maxExclusive);

    std::uint32_t seed() const { return seed_; }
    // Numbers drawn from the generator since it was seeded; with the seed they give its whole state.
    std::uint64_t draws() const { return draws_; }
    // The generator as it was after `draws` numbers from `seed`.
    static Random resumed(std::uint32_t seed, std::uint64_t draws);

  private:
    std::uint32_t draw();

    std::mt19937 engine_;
    std::uint32_t seed_ = 1;
    std::uint64_t draws_ = 0;
};
} // namespace deepshaft
