// Mixing: clear the buffer, add every voice's next samples, drop finished voices, clip the sum.
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace deepshaft
{
namespace
{
bool isMade(const MadeClip& clip)
{
    return clip.valid() && clip.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
} // namespace

AudioMixer::AudioMixer()
{
    // Reserved once, so mixing on the audio thread never allocates.
    voices_.reserve(kMaxVoices);
}

void AudioMixer::playOnce(std::shared_ptr<const AudioClip> clip, float volume)
{
    if (clip == nullptr || clip->samples.empty() || clip->sampleRate != kAudioSampleRate || !std::isfinite(volume))
        return;
    if (voices_.size() >= kMaxVoices)
        voices_.erase(voices_.begin());
    voices_.push_back({std::move(clip), 0, volume});
}

void AudioMixer::playMusic(MadeClip clip, float volume)
{
    if (clip.valid() && !isMade(clip))
    {
        comingMusic_ = std::move(clip);
        comingVolume_ = volume;
        return;
    }
    playMusic(clip.valid() ? clip.get() : nullptr, volume);
}

void AudioMixer::playMusic(std::shared_ptr<const AudioClip> clip, float volume)
{
    comingMusic_ = {};
    if (clip != nullptr && (clip->samples.empty() || clip->sampleRate != kAudioSampleRate))
        clip = nullptr;
    if (!std::isfinite(volume))
        volume = 0.0f;
    if (clip != music_.clip)
        music_ = Voice{std::move(clip), 0, volume};
    music_.volume = volume;
}

void AudioMixer::mix(float* out, std::size_t frames)
{
    std::fill(out, out + frames, 0.0f);
    if (isMade(comingMusic_))
        playMusic(comingMusic_.get(), comingVolume_);
    if (paused_)
        return;

    // 1. Add each voice's next stretch of samples.
    for (Voice& voice : voices_)
    {
        const std::vector<float>& samples = voice.clip->samples;
        const std::size_t count = std::min(frames, samples.size() - voice.position);
        const float gain = voice.volume * masterVolume_;
        for (std::size_t i = 0; i < count; ++i)
            out[i] += samples[voice.position + i] * gain;
        voice.position += count;
    }

    // 2. The music, wrapping round to its start.
    if (music_.clip != nullptr)
    {
        const std::vector<float>& samples = music_.clip->samples;
        const float gain = music_.volume * masterVolume_;
        for (std::size_t i = 0; i < frames; ++i)
        {
            out[i] += samples[music_.position] * gain;
            if (++music_.position >= samples.size())
                music_.position = 0;
        }
    }

    // 3. Remove the voices that have played their whole clip.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.position >= v.clip->samples.size(); }),
                  voices_.end());

    // 4. Clip the sum, so overlapping loud sounds saturate instead of wrapping at the device.
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
} // namespace deepshaft
