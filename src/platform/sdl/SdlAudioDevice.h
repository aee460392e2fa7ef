// The game's sound output on the SDL2 audio device: one-shot clips from a clip bank mixed by
// AudioMixer on the audio thread (48 kHz, mono, float). With no device (no sound card, a
// headless machine) it stays silent and the game runs on; set SDL_AUDIODRIVER=dummy in CI.
#pragma once
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/ClipBank.h"

#include <cstdint>
#include <string>

namespace deepshaft
{
class SdlAudioDevice final : public AudioOutput
{
  public:
    // Opens the default device. Check isOpen(); openError() tells why there is no sound.
    explicit SdlAudioDevice(ClipBank clips);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }
    const std::string& openError() const { return openError_; }

    // Plays a clip of the bank once; an unknown name or a missing device plays nothing.
    void playOnce(const std::string& clip, float volume = 1.0f) override;
    void playMusic(const std::string& clip, float volume) override;
    void setPaused(bool paused) override;
    bool paused() const override { return paused_; }

    // Voices still sounding (for tests and the demo).
    std::size_t voiceCount() const;

  private:
    static void fillBuffer(void* self, std::uint8_t* stream, int bytes);

    ClipBank clips_;
    AudioMixer mixer_; // touched by the audio thread: only under the device lock
    std::uint32_t device_ = 0;
    bool paused_ = false;
    std::string openError_;
};
} // namespace deepshaft
