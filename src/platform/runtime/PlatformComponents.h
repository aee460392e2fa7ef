// The platform's one list of component classes (renderers, cameras, effects, sound, physics, widgets) and
// settings blocks: registers each with the scene loader under the name scene data uses.
#pragma once

namespace deepshaft
{
class ComponentRegistry;
void registerPlatformComponents(ComponentRegistry& registry);
} // namespace deepshaft
