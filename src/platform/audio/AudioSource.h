// Plays one-shot clips for its object through the scene's audio output.
#pragma once
#include "platform/audio/SoundClip.h"
#include "platform/core/Component.h"

#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;

class AudioSource final : public Component
{
  public:
    static void describe(ComponentSchema<AudioSource>& schema);
    DS_COMPONENT_NAME(AudioSource)

    float volume = 1.0f; // 0..1

    void playOneShot(const SoundClip& clip);
    int playCount() const { return plays_; }
    const std::string& lastClip() const { return lastClip_; }

  private:
    int plays_ = 0;
    std::string lastClip_;
};
} // namespace deepshaft
