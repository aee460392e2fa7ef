/*
 * Registers the holder name and the animation parameter names as fields, so scene data can replace
 * the defaults for each character.
 */
#include "platform/render/CharacterPose.h"

#include "platform/core/ComponentSchema.h"

namespace deepshaft
{
void CharacterPose::describe(ComponentSchema<CharacterPose>& schema)
{
    schema.field("holder", &CharacterPose::holder)
        .field("runningParameter", &CharacterPose::runningParameter)
        .field("jumpingParameter", &CharacterPose::jumpingParameter)
        .field("deathTrigger", &CharacterPose::deathTrigger);
}
} // namespace deepshaft
