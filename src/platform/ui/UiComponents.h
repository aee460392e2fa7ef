// Registers the user-interface component classes under the names scene data uses.
#pragma once

namespace deepshaft
{
class ComponentRegistry;

void registerUiComponents(ComponentRegistry& registry);
} // namespace deepshaft
