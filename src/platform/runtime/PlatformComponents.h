// Registers the platform's own component classes (renderers, cameras, effects, sound, physics, widgets)
// under the names scene data uses.
#pragma once

namespace deepshaft
{
class ComponentRegistry;
void registerPlatformComponents(ComponentRegistry& registry);
} // namespace deepshaft
