// The software mixer behind the audio device: voices playing clips once, a global pause, and the
// sum of all voices written into a float buffer. Plain C++ with no locking of its own: the device
// that pulls samples (on its audio thread) guards every call with its own lock.
#pragma once
#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace deepshaft
{
class AudioMixer
{
  public:
    static constexpr std::size_t kMaxVoices = 32; // the oldest voice gives way when a new one would exceed this

    AudioMixer();

    // Starts the clip from its first sample. Ignores an empty clip or one at another sample rate.
    void playOnce(std::shared_ptr<const AudioClip> clip, float volume = 1.0f);
    // While paused, mixing writes silence and no voice moves on; resuming continues where each stopped.
    // Loops the clip as the music (a second voice of its own, outside the voice limit); the clip already
    // playing keeps its place, another starts from its beginning, none stops the music.
    void playMusic(std::shared_ptr<const AudioClip> clip, float volume);
    // The same once the clip is made, checked at each mix without waiting; until then the music before
    // plays on. An invalid one stops the music.
    void playMusic(MadeClip clip, float volume);
    const AudioClip* music() const { return music_.clip.get(); }
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    void setMasterVolume(float volume) { masterVolume_ = volume; }
    std::size_t voiceCount() const { return voices_.size(); }

    // Writes `frames` mono samples: the sum of all voices, clipped to -1..1. Voices that reach
    // their clip's end are removed.
    void mix(float* out, std::size_t frames);

  private:
    struct Voice
    {
        std::shared_ptr<const AudioClip> clip;
        std::size_t position = 0; // next sample of the clip
        float volume = 1.0f;
    };

    std::vector<Voice> voices_;
    Voice music_;
    MadeClip comingMusic_; // asked for and still being made
    float comingVolume_ = 0.0f;
    bool paused_ = false;
    float masterVolume_ = 1.0f;
};
} // namespace deepshaft
