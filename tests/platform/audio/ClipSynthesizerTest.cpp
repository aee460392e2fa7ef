/*
 * Checks generated audio from the sample level up to lookup by name. Effects and music loops are
 * synthesized directly and measured for length, loudness, finite values, clean endings and
 * repeatability. The same generators then serve as the reference for a ClipBank filled with
 * synthesized clips, whose entries must match them. The last tests give a bank small hand-made
 * clips, some ready and some made later, to check waiting and replacement.
 */
#include "platform/audio/ClipSynthesizer.h"

#include "platform/audio/ClipBank.h"
#include "platform/audio/MusicSynthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <set>
#include <string>

namespace deepshaft
{
namespace
{
// Root mean square of the samples in [begin, end): {0.5, -0.5} gives 0.5, where a plain mean would
// give 0. The sum is kept in double so that tens of thousands of small squares do not lose
// precision. An empty range gives 0 instead of dividing by zero. The caller must keep end within
// the vector, as nothing here checks it.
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
    // Rounding to the nearest sample must match exactly: 0.5 s is 24000 samples and 2 s is 96000.
    EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(std::lround(duration * 48000.0f)));
}

TEST_P(SynthesizedClip, IsAudibleFromTheStartPeaksAtFourFifthsAndEndsSilent)
{
    const AudioClip clip = synthesizeClip(GetParam());
    // The rms over the first 4800 samples (0.1 s) below indexes without a bounds check, so a
    // shorter clip has to end the test here.
    ASSERT_GT(clip.samples.size(), 4800u);
    float peak = 0.0f;
    for (float s : clip.samples)
    {
        // A NaN would slip past the peak check, because std::max(peak, NaN) keeps the old peak;
        // hence each sample is tested on its own.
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
    // Compares two separate runs sample for sample with no tolerance, so a generator that carried
    // state or fresh randomness from one call to the next would fail.
    EXPECT_EQ(synthesizeClip(GetParam()).samples, synthesizeClip(GetParam()).samples);
}

// Runs each TEST_P above once per sound. The lambda puts the sound's name in the test name, so
// sound names must be unique and made only of letters, digits and underscores, as GoogleTest
// demands.
INSTANTIATE_TEST_SUITE_P(ClipSynthesizer, SynthesizedClip, testing::ValuesIn(kAllSynthSounds),
                         [](const auto& info) { return std::string(synthSoundName(info.param)); });

TEST(MusicSynthesizer, EachBandLoopsEightSecondsWithoutASeam)
{
    // Equal sample vectors collapse into one entry, so the set reaches one entry per band only if
    // no two bands sound the same.
    std::set<std::vector<float>> bodies;
    for (int band = 0; band < kMusicBands; ++band)
    {
        const AudioClip loop = synthesizeMusicLoop(band);
        SCOPED_TRACE(loop.name);
        EXPECT_EQ(loop.name, "Music" + std::to_string(band + 1));
        // 8 s at 48000 samples a second is 384000 samples.
        ASSERT_EQ(loop.samples.size(), 8u * 48000u);
        float peak = 0.0f;
        for (float s : loop.samples)
        {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_NEAR(peak, 0.8f, 1e-5f);
        EXPECT_GT(rms(loop.samples, 0, loop.samples.size()), 0.05f);
        // Played round, the end meets the start: no jump between the last sample and the first.
        EXPECT_LT(std::fabs(loop.samples.back() - loop.samples.front()), 0.02f);
        bodies.insert(loop.samples);
    }
    EXPECT_EQ(bodies.size(), static_cast<std::size_t>(kMusicBands)) << "each band has its own music";
    EXPECT_EQ(synthesizeMusicLoop(2).samples, synthesizeMusicLoop(2).samples);
}

TEST(MusicSynthesizer, AMusicLoopGivesUpWithNoSamplesWhenAskedToStop)
{
    // Already set before the call, so the result does not depend on timing. Without a flag, the
    // same band is made in full.
    const std::atomic<bool> stopping{true};
    EXPECT_TRUE(synthesizeMusicLoop(0, &stopping).samples.empty());
    EXPECT_FALSE(synthesizeMusicLoop(0).samples.empty());
}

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
    // The count covers both kinds of clip: one for each sound and one for each music band.
    EXPECT_EQ(bank.size(), kAllSynthSounds.size() + kMusicBands);
    for (int band = 0; band < kMusicBands; ++band)
        EXPECT_NE(bank.find(musicLoopName(band)), nullptr) << musicLoopName(band);
    for (SynthSound sound : kAllSynthSounds)
    {
        const auto clip = bank.find(synthSoundName(sound));
        // Must be an ASSERT, since the next line dereferences the clip.
        ASSERT_NE(clip, nullptr) << synthSoundName(sound);
        EXPECT_EQ(clip->samples.size(), synthesizeClip(sound).samples.size());
    }
    EXPECT_EQ(bank.find("NoSuchSound"), nullptr);
    EXPECT_EQ(bank.find(""), nullptr);
}

TEST(ClipBank, MusicMadeOnWorkersIsTheSameLoopEachTimeItIsFound)
{
    const ClipBank bank = ClipBank::withSynthesizedClips();
    for (int band = 0; band < kMusicBands; ++band)
    {
        const auto first = bank.find(musicLoopName(band));
        ASSERT_NE(first, nullptr) << musicLoopName(band);
        // Compares the pointers, not the samples: a bank that made the loop again on each call
        // would return equal sounds at another address and fail.
        EXPECT_EQ(first, bank.find(musicLoopName(band))) << "made once, then shared";
        EXPECT_EQ(first->name, musicLoopName(band));
        // The directly synthesized loop is the reference, so making music through the bank may not
        // change a single sample.
        EXPECT_EQ(first->samples, synthesizeMusicLoop(band).samples) << musicLoopName(band);
    }
}

TEST(ClipBank, FindingLaterNeverWaitsForAClipStillBeingMade)
{
    ClipBank bank;
    bank.add(AudioClip{"Ready", kAudioSampleRate, {0.25f}});
    // Declared after the bank, so it is destroyed before it. If an ASSERT leaves the test early,
    // the dying promise makes the shared future ready, and a worker blocked on it is let go
    // instead of holding up the bank's end.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bank.addMadeLater("Slow",
                      [released](const std::atomic<bool>&)
                      {
                          released.wait();
                          return AudioClip{"Slow", kAudioSampleRate, {0.5f}};
                      });
    const MadeClip ready = bank.findLater("Ready");
    ASSERT_TRUE(ready.valid());
    // A zero timeout only polls: the clip added ready-made must be there at once, although "Slow"
    // has not been released.
    ASSERT_EQ(ready.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(ready.get(), bank.find("Ready"));
    // An unknown name gives a future without any state, so callers must check valid() before they
    // wait or get.
    EXPECT_FALSE(bank.findLater("Missing").valid());

#ifdef __EMSCRIPTEN__
    release.set_value(); // the page has no worker: the clip is made when first found
#endif
    const MadeClip slow = bank.findLater("Slow");
    ASSERT_TRUE(slow.valid());
#ifndef __EMSCRIPTEN__
    // The maker cannot finish before release is set, so this timeout does not depend on the
    // machine's speed.
    EXPECT_EQ(slow.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout) << "still in the making";
    release.set_value();
#endif
    ASSERT_NE(slow.get(), nullptr);
    EXPECT_EQ(slow.get()->samples, std::vector<float>{0.5f});
}

TEST(ClipBank, AClipAddedLaterReplacesOneMadeLaterUnderTheSameName)
{
    ClipBank bank;
    bank.addMadeLater("Loop",
                      [](const std::atomic<bool>&) {
                          return AudioClip{"Loop", kAudioSampleRate, {0.5f, -0.5f}};
                      });
    // The replacement has one sample and the replaced clip two, so the samples found below show
    // which of them won.
    bank.add(AudioClip{"Loop", kAudioSampleRate, {0.25f}});
    bank.addMadeLater("Other", [](const std::atomic<bool>&) { return AudioClip{"Other", kAudioSampleRate, {0.1f}}; });
    // "Loop" counts once although it was added twice; "Other" is the second entry.
    EXPECT_EQ(bank.size(), 2u);
    ASSERT_NE(bank.find("Loop"), nullptr);
    EXPECT_EQ(bank.find("Loop")->samples, std::vector<float>{0.25f});
    ASSERT_NE(bank.find("Other"), nullptr);
    EXPECT_EQ(bank.find("Other")->samples, std::vector<float>{0.1f});
}
} // namespace
} // namespace deepshaft
