#include "GameRegistry.h"

#include "platform/scene/ComponentSchema.h"
#include "player/FixedTouchField.h"
#include "player/PlayerController.h"

namespace deepshaft
{
void registerGameBehaviours(ComponentRegistry& registry)
{
    registry.add<PlayerController>("PlayerController");
    registry.add<FixedTouchField>("FixedTouchField");
}
} // namespace deepshaft
