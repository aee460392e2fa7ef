// The click of the interface: menu buttons call `Press` beside their own operations.
#pragma once
#include "platform/core/Behaviour.h"

#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;

class InterfaceSounds final : public Behaviour
{
  public:
    static void describe(ComponentSchema<InterfaceSounds>& schema);
    DS_COMPONENT_NAME(InterfaceSounds)

    std::string soundPress = "Button";

    // Plays the press sound while sound is on.
    void Press();
};
} // namespace deepshaft
