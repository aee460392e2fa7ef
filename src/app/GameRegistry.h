// The game's one list of behaviour classes: registers each with the scene loader, so scene data can name it.
// A new behaviour class is added here.
#pragma once

namespace deepshaft
{
class ComponentRegistry;
void registerGameBehaviours(ComponentRegistry& registry);
} // namespace deepshaft
