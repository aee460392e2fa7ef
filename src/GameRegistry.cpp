#include "GameRegistry.h"

#include "flow/GameManager.h"
#include "flow/SoundController.h"
#include "platform/scene/ComponentSchema.h"

namespace deepshaft
{
void registerGameBehaviours(ComponentRegistry& registry)
{
    registry.add<GameManager>("GameManager");
    registry.add<SoundController>("SoundController");
}
} // namespace deepshaft
