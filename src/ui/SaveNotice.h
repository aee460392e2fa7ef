// A small line on the main menu that tells the player their progress is not being kept: shown, naming
// the data folder, when that folder could not be opened at start-up, and hidden otherwise.
#pragma once
#include "platform/core/Behaviour.h"

namespace deepshaft
{
template <class T> class ComponentSchema;

class SaveNotice final : public Behaviour
{
  public:
    static void describe(ComponentSchema<SaveNotice>& schema);
    DS_COMPONENT_NAME(SaveNotice)

    // Fills in its object's Text, or hides the object when saves work.
    void onCreate() override;
};
} // namespace deepshaft
