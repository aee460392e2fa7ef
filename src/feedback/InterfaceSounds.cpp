/*
 * Plays one interface sound on request, provided the game flow is registered and its sound choice
 * is on.
 */
#include "feedback/InterfaceSounds.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/ComponentSchema.h"
#include "platform/core/Scene.h"

#include "flow/GameManager.h"

namespace deepshaft
{
void InterfaceSounds::describe(ComponentSchema<InterfaceSounds>& schema)
{
    schema.field("soundPress", &InterfaceSounds::soundPress);
    schema.operation("Press", &InterfaceSounds::Press);
}

void InterfaceSounds::Press()
{
    // The choice is read at each press, so turning sound off silences the next one.
    const GameManager* game = GameManager::registered();
    if (game != nullptr && game->sound)
        scene().system<AudioOutput>().playOnce(soundPress);
}
} // namespace deepshaft
