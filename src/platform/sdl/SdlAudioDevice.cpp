/*
 * Connects the game's sound calls to an SDL device whose audio thread pulls samples from the mixer
 * through a callback. Calls that reach the mixer look up their clip first, then hold the device
 * lock, which keeps the callback out while the mixer changes. A device number of 0 means sound is
 * off, and the calls then leave the mixer alone.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

namespace deepshaft
{
SdlAudioDevice::SdlAudioDevice(ClipBank clips) : clips_(std::move(clips))
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        openError_ = std::string("no audio: ") + SDL_GetError();
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlAudioDevice::fillBuffer;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always sees 48 kHz mono.
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0)
    {
        openError_ = std::string("no audio device, sound is off: ") + SDL_GetError();
        // The destructor does nothing when device_ is 0, so the subsystem started above has to be
        // released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused; the callback does not run until this call.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice()
{
    if (device_ == 0)
        return;
    // Closing comes first: after it SDL no longer calls fillBuffer, so the mixer can be destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::fillBuffer(void* self, std::uint8_t* stream, int bytes)
{
    // Runs on the audio thread with the device lock held.
    auto* device = static_cast<SdlAudioDevice*>(self);
    // SDL counts bytes and the mixer floats: 2048 bytes are 512 mono samples.
    device->mixer_.mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
}

void SdlAudioDevice::playOnce(const std::string& clip, float volume)
{
    if (device_ == 0)
        return;
    std::shared_ptr<const AudioClip> samples = clips_.find(clip);
    if (samples == nullptr)
        return;
    SDL_LockAudioDevice(device_);
    mixer_.playOnce(std::move(samples), volume);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::playMusic(const std::string& clip, float volume)
{
    if (device_ == 0)
        return;
    // An empty name passes an empty MadeClip to the mixer without asking the bank.
    MadeClip samples = clip.empty() ? MadeClip{} : clips_.findLater(clip);
    SDL_LockAudioDevice(device_);
    mixer_.playMusic(std::move(samples), volume);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::setPaused(bool paused)
{
    // Stored before the device check, so paused() reports the last request even with sound off.
    paused_ = paused;
    if (device_ == 0)
        return;
    // The device keeps running and the mixer writes silence, so resuming continues each sound.
    SDL_LockAudioDevice(device_);
    mixer_.setPaused(paused);
    SDL_UnlockAudioDevice(device_);
}

std::size_t SdlAudioDevice::voiceCount() const
{
    if (device_ == 0)
        return 0;
    SDL_LockAudioDevice(device_);
    const std::size_t count = mixer_.voiceCount();
    SDL_UnlockAudioDevice(device_);
    return count;
}
} // namespace deepshaft
