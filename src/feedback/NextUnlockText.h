// The record screen's line about what the record unlocks next: "Next: Pirate at 1 km", or that every
// character is unlocked. Reads the record the game flow holds; names come from scene data, one per
// roster entry after the first, separated by commas.
#pragma once
#include "platform/core/Behaviour.h"

#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;

class NextUnlockText final : public Behaviour
{
  public:
    static void describe(ComponentSchema<NextUnlockText>& schema);
    DS_COMPONENT_NAME(NextUnlockText)
    int executionOrder() const override { return 50; }

    std::string names; // the characters unlocked at 1 km, 2 km, ... in order, comma separated

    void onFrame() override;

    // The line for a stored record (kilometres, negative below the start).
    static std::string lineFor(float recordScore, const std::string& names);
};
} // namespace deepshaft
