// Registers every behaviour class of the game with the scene loader, so scene data can name them.
#pragma once

namespace deepshaft
{
class ComponentRegistry;
void registerGameBehaviours(ComponentRegistry& registry);
} // namespace deepshaft
