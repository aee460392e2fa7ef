/*
 * Plays a named click through the audio output when an interface control invokes the Press
 * operation.
 */
#include "feedback/InterfaceSounds.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"

#include "run/RunFlow.h"

namespace deepshaft
{
void InterfaceSounds::describe(ComponentSchema<InterfaceSounds>& schema)
{
    schema.field("soundPress", &InterfaceSounds::soundPress);
    schema.operation("Press", &InterfaceSounds::Press);
}

void InterfaceSounds::Press()
{
    // Without a registered RunFlow the sound setting can't be read, so the press stays silent.
    const RunFlow* game = RunFlow::registered();
    if (game != nullptr && game->soundIsOn())
        scene().system<AudioOutput>().playOnce(soundPress);
}
} // namespace deepshaft
