/*
 * Drives the mixer without a sound device: each test queues clips, pulls buffers by calling mix()
 * itself and compares the samples that come out. Since playback moves on only when a buffer is
 * pulled, every position is exact and can be worked out by hand. Looping music and one-shot voices
 * share the output, the pause and the clipping, but only the one-shots count as voices.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <memory>
#include <vector>

namespace deepshaft
{
namespace
{
// The sample rate keeps its default, which the mixer accepts. All clips carry the same name, so
// the mixer cannot tell loops apart by it.
std::shared_ptr<const AudioClip> clipOf(std::vector<float> samples)
{
    auto clip = std::make_shared<AudioClip>();
    clip->name = "test";
    clip->samples = std::move(samples);
    return clip;
}

// A ramp 0.01, 0.02, ... so every sample is distinct and a skipped or repeated one shows.
std::shared_ptr<const AudioClip> rampClip(std::size_t length)
{
    std::vector<float> samples(length);
    for (std::size_t i = 0; i < length; ++i)
        samples[i] = 0.01f * static_cast<float>(i + 1);
    // With the steps of 0.01, sample i has the value 0.01 * (i + 1), so an expected output can be
    // read off its position.
    return clipOf(samples);
}

std::vector<float> mixFrames(AudioMixer& mixer, std::size_t frames)
{
    std::vector<float> out(frames, 123.0f); // garbage that mixing must overwrite
    mixer.mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, MusicLoopsUnderTheEffectsAndHoldsItsPlaceWhenAskedAgain)
{
    AudioMixer mixer;
    const auto loop = rampClip(4);
    mixer.playMusic(loop, 0.5f);
    // 0.005 0.01 0.015 0.02, then round again; a one-shot adds on top and the voice count ignores the music.
    EXPECT_EQ(mixFrames(mixer, 6), (std::vector<float>{0.005f, 0.01f, 0.015f, 0.02f, 0.005f, 0.01f}));
    EXPECT_EQ(mixer.voiceCount(), 0u);
    mixer.playMusic(loop, 0.5f); // the same loop: no restart
    mixer.playOnce(clipOf({1.0f}), 0.25f);
    // Six frames of a four-sample loop end at index 2, so the music goes on with 0.03 * 0.5 =
    // 0.015. A restart would give 0.005 instead.
    const std::vector<float> next = mixFrames(mixer, 2);
    EXPECT_FLOAT_EQ(next[0], 0.015f + 0.25f);
    EXPECT_FLOAT_EQ(next[1], 0.02f);

    // Paused: silence, and the loop waits where it was.
    mixer.setPaused(true);
    EXPECT_EQ(mixFrames(mixer, 3), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    mixer.setPaused(false);
    // The two frames before the pause used up indexes 2 and 3, so the loop comes round to its
    // first sample. Had it run on through the three silent frames, this would be 0.02.
    EXPECT_FLOAT_EQ(mixFrames(mixer, 1)[0], 0.005f);

    // Another loop starts from its beginning; none stops the music; a bad volume plays nothing.
    mixer.playMusic(clipOf({0.5f, 0.25f}), 1.0f);
    EXPECT_EQ(mixFrames(mixer, 3), (std::vector<float>{0.5f, 0.25f, 0.5f}));
    mixer.playMusic(loop, std::nanf(""));
    EXPECT_EQ(mixFrames(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
    mixer.playMusic(nullptr, 1.0f);
    EXPECT_EQ(mixer.music(), nullptr);
    EXPECT_EQ(mixFrames(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
}

TEST(AudioMixer, MusicStillBeingMadeStartsOnceMadeWhileTheLoopBeforePlaysOn)
{
    AudioMixer mixer;
    mixer.playMusic(clipOf({0.25f}), 1.0f);
    // The promise lets the test decide when the clip is finished, so no thread or waiting is
    // needed.
    std::promise<std::shared_ptr<const AudioClip>> making;
    mixer.playMusic(making.get_future().share(), 0.5f);
    EXPECT_EQ(mixFrames(mixer, 2), (std::vector<float>{0.25f, 0.25f})) << "asking never waits";

    making.set_value(rampClip(3));
    // Three samples at half volume, then the first again: 0.005, 0.01, 0.015, 0.005.
    EXPECT_EQ(mixFrames(mixer, 4), (std::vector<float>{0.005f, 0.01f, 0.015f, 0.005f})) << "from its first sample";

    // A loop asked for and then replaced before it is made never plays; one that came to nothing stops the music.
    std::promise<std::shared_ptr<const AudioClip>> overtaken, dropped;
    mixer.playMusic(overtaken.get_future().share(), 1.0f);
    mixer.playMusic(clipOf({0.75f}), 1.0f);
    // The overtaken clip is finished only after its replacement was asked for. Its value of -1
    // would be plain to see if it still took over.
    overtaken.set_value(clipOf({-1.0f}));
    EXPECT_EQ(mixFrames(mixer, 2), (std::vector<float>{0.75f, 0.75f}));
    mixer.playMusic(dropped.get_future().share(), 1.0f);
    dropped.set_value(nullptr);
    EXPECT_EQ(mixFrames(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(mixer.music(), nullptr);
}

TEST(AudioMixer, OneShotPlaysTheClipSamplesAcrossBuffers)
{
    AudioMixer mixer;
    const auto clip = rampClip(50);
    mixer.playOnce(clip, 0.5f);
    std::vector<float> heard;
    for (int buffer = 0; buffer < 4; ++buffer) // 4 x 16 frames: the clip ends inside the fourth
    {
        const std::vector<float> out = mixFrames(mixer, 16);
        heard.insert(heard.end(), out.begin(), out.end());
    }
    for (std::size_t i = 0; i < heard.size(); ++i)
    {
        // Three buffers cover 48 samples, so the fourth holds the last two and then 14 frames of
        // silence.
        const float expected = i < 50 ? clip->samples[i] * 0.5f : 0.0f;
        EXPECT_FLOAT_EQ(heard[i], expected) << "sample " << i;
    }
}

TEST(AudioMixer, OverlappingVoicesAddAndTheSumIsClipped)
{
    AudioMixer mixer;
    // The clips have four and three samples and five frames are mixed, so the output passes
    // through both voices, one voice and none.
    mixer.playOnce(clipOf({0.3f, 0.8f, -0.8f, 0.5f}));
    mixer.playOnce(clipOf({0.4f, 0.7f, -0.7f}));
    const std::vector<float> out = mixFrames(mixer, 5);
    EXPECT_FLOAT_EQ(out[0], 0.7f);
    EXPECT_FLOAT_EQ(out[1], 1.0f) << "0.8 + 0.7 saturates at full scale";
    EXPECT_FLOAT_EQ(out[2], -1.0f);
    EXPECT_FLOAT_EQ(out[3], 0.5f) << "the shorter clip has ended";
    EXPECT_FLOAT_EQ(out[4], 0.0f);
}

TEST(AudioMixer, GlobalPauseIsSilentAndResumesWhereItStopped)
{
    AudioMixer mixer;
    const auto clip = rampClip(30);
    mixer.playOnce(clip);
    const std::vector<float> before = mixFrames(mixer, 10);
    EXPECT_FLOAT_EQ(before[9], clip->samples[9]);

    mixer.setPaused(true);
    EXPECT_TRUE(mixer.paused());
    for (int i = 0; i < 3; ++i)
    {
        for (float s : mixFrames(mixer, 10))
            EXPECT_EQ(s, 0.0f);
    }
    mixer.playOnce(clip); // a sound started while paused waits too
    EXPECT_EQ(mixer.voiceCount(), 2u);

    mixer.setPaused(false);
    const std::vector<float> after = mixFrames(mixer, 10);
    // The first voice goes on at sample 10 while the second starts at 0, so frame 0 is 0.11 + 0.01
    // = 0.12. The highest sum is 0.30, well below clipping.
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(after[i], clip->samples[10 + i] + clip->samples[i]) << "sample " << i;
}

TEST(AudioMixer, FinishedVoiceIsRemoved)
{
    AudioMixer mixer;
    mixer.playOnce(rampClip(20));
    mixer.playOnce(rampClip(40));
    (void)mixFrames(mixer, 20);
    EXPECT_EQ(mixer.voiceCount(), 1u) << "the 20-sample clip ended exactly at the buffer end";
    (void)mixFrames(mixer, 25);
    // The longer clip had 20 samples left, so it ends inside this buffer of 25 frames and is
    // removed as well.
    EXPECT_EQ(mixer.voiceCount(), 0u);
    for (float s : mixFrames(mixer, 8))
        EXPECT_EQ(s, 0.0f);
}

TEST(AudioMixer, TooManyVoicesDropTheOldest)
{
    AudioMixer mixer;
    mixer.playOnce(clipOf({0.9f}));
    // Together with the loud clip this makes one voice more than allowed, so exactly one has to
    // go.
    for (std::size_t i = 0; i < AudioMixer::kMaxVoices; ++i)
        mixer.playOnce(clipOf({0.001f}));
    EXPECT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices);
    const std::vector<float> out = mixFrames(mixer, 1);
    // Adding many small floats gathers rounding errors, hence the tolerance. The dropped voice
    // would add 0.9, far beyond it.
    EXPECT_NEAR(out[0], 0.001f * static_cast<float>(AudioMixer::kMaxVoices), 1e-5f) << "the first, loud voice is gone";
}

TEST(AudioMixer, IgnoresClipsItCannotPlay)
{
    AudioMixer mixer;
    mixer.playOnce(nullptr);
    mixer.playOnce(clipOf({}));
    // This clip has a playable sample, so its rate is the only reason to refuse it.
    auto otherRate = std::make_shared<AudioClip>();
    otherRate->sampleRate = 22050;
    otherRate->samples = {0.5f};
    mixer.playOnce(otherRate);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioMixer, MasterVolumeScalesTheMix)
{
    AudioMixer mixer;
    mixer.setMasterVolume(0.25f);
    mixer.playOnce(clipOf({0.8f}), 0.5f);
    // Both volumes multiply: 0.8 * 0.5 * 0.25 = 0.1.
    EXPECT_FLOAT_EQ(mixFrames(mixer, 1)[0], 0.1f);
}
} // namespace
} // namespace deepshaft
