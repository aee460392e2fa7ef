#include "platform/audio/ClipSynthesizer.h"

#include "platform/audio/ClipBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace deepshaft
{
namespace
{
float rms(const std::vector<float>& samples, std::size_t begin, std::size_t end)
{
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i)
        sum += double(samples[i]) * samples[i];
    return end > begin ? static_cast<float>(std::sqrt(sum / double(end - begin))) : 0.0f;
}

class SynthesizedClip : public testing::TestWithParam<SynthSound>
{
};

TEST_P(SynthesizedClip, HasTheExpectedLengthAndRate)
{
    const AudioClip clip = synthesizeClip(GetParam());
    EXPECT_EQ(clip.name, synthSoundName(GetParam()));
    EXPECT_EQ(clip.sampleRate, 48000);
    const float duration = synthSoundDuration(GetParam());
    EXPECT_GE(duration, 0.5f);
    EXPECT_LE(duration, 2.0f);
    EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(std::lround(duration * 48000.0f)));
}

TEST_P(SynthesizedClip, IsAudibleFromTheStartPeaksAtFourFifthsAndEndsSilent)
{
    const AudioClip clip = synthesizeClip(GetParam());
    ASSERT_GT(clip.samples.size(), 4800u);
    float peak = 0.0f;
    for (float s : clip.samples)
    {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_NEAR(peak, 0.8f, 1e-5f);
    EXPECT_GT(rms(clip.samples, 0, clip.samples.size()), 0.05f) << "the clip must be clearly audible";
    EXPECT_GT(rms(clip.samples, 0, 4800), 0.05f) << "a one-shot effect starts at once";
    EXPECT_NEAR(clip.samples.back(), 0.0f, 1e-3f) << "ends faded, with no click";
}

TEST_P(SynthesizedClip, SameSoundGivesTheSameSamples)
{
    EXPECT_EQ(synthesizeClip(GetParam()).samples, synthesizeClip(GetParam()).samples);
}

INSTANTIATE_TEST_SUITE_P(ClipSynthesizer, SynthesizedClip, testing::ValuesIn(kAllSynthSounds),
                         [](const auto& info) { return std::string(synthSoundName(info.param)); });

TEST(ClipSynthesizer, EverySoundHasItsOwnNameAndSamples)
{
    std::set<std::string> names;
    std::set<std::vector<float>> bodies;
    for (SynthSound sound : kAllSynthSounds)
    {
        names.insert(synthSoundName(sound));
        bodies.insert(synthesizeClip(sound).samples);
    }
    EXPECT_EQ(names.size(), kAllSynthSounds.size());
    EXPECT_EQ(bodies.size(), kAllSynthSounds.size());
}

TEST(ClipBank, FindsSynthesizedClipsByName)
{
    const ClipBank bank = ClipBank::withSynthesizedClips();
    EXPECT_EQ(bank.size(), kAllSynthSounds.size());
    for (SynthSound sound : kAllSynthSounds)
    {
        const auto clip = bank.find(synthSoundName(sound));
        ASSERT_NE(clip, nullptr) << synthSoundName(sound);
        EXPECT_EQ(clip->samples.size(), synthesizeClip(sound).samples.size());
    }
    EXPECT_EQ(bank.find("NoSuchSound"), nullptr);
    EXPECT_EQ(bank.find(""), nullptr);
}
} // namespace
} // namespace deepshaft
