// An identity string for a scene object, made once at creation from its position, name and place
// among its siblings ("25-Coin-2").
#pragma once
#include "platform/core/Behaviour.h"

#include <string>

namespace deepshaft
{
template <class T> class ComponentSchema;

class UniqueID final : public Behaviour
{
  public:
    static void describe(ComponentSchema<UniqueID>& schema);
    DS_COMPONENT_NAME(UniqueID)

    // The identity; empty until creation, fixed afterwards.
    const std::string& ID() const { return id_; }

    // Makes the identity from the object as it is now.
    void onCreate() override;

  private:
    std::string id_;
};
} // namespace deepshaft
