// The game's sound output in the browser: the same one-shot clips and AudioMixer as the SDL device,
// pulled at 48 kHz, mono, by an AudioWorklet (its ring fed from the page's thread, through shared memory
// or its message port), or by a ScriptProcessorNode in browsers without worklets. Browsers start a page's
// sound only after the player has touched it, so the audio context is resumed on the first touch, click
// or key. The mixer runs only on the page's one thread, so no lock guards it.
#pragma once
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/ClipBank.h"

#include <string>
#include <vector>

namespace deepshaft
{
class WebAudioOutput final : public AudioOutput
{
  public:
    // Creates the audio context (suspended until the first touch). Without Web Audio the game is silent.
    explicit WebAudioOutput(ClipBank clips);
    ~WebAudioOutput() override;
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    bool isOpen() const { return open_; }

    void playOnce(const std::string& clip, float volume = 1.0f) override;
    void playMusic(const std::string& clip, float volume) override;
    void setPaused(bool paused) override;
    bool paused() const override { return paused_; }

    // Called for the audio node: the next `frames` samples (at most the buffer's size) into its buffer.
    void fill(float* out, int frames);

  private:
    ClipBank clips_;
    AudioMixer mixer_;
    std::vector<float> buffer_; // the samples handed to the node each time it asks
    bool open_ = false;
    bool paused_ = false;
};
} // namespace deepshaft
