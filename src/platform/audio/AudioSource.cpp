/*
 * Plays a named clip through the scene's audio output at the current volume; a clip without a name
 * is neither played, counted nor remembered.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"

namespace deepshaft
{
void AudioSource::describe(ComponentSchema<AudioSource>& schema)
{
    schema.field("volume", &AudioSource::volume);
}

void AudioSource::playOneShot(const SoundClip& clip)
{
    if (!clip.valid())
        return;
    ++plays_;
    lastClip_ = clip.name;
    scene().system<AudioOutput>().playOnce(clip.name, volume);
}
} // namespace deepshaft
